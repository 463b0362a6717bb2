// The credential storage on a real Secret Service (gnome-keyring in a private session), and
// without one.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/credentials/SecretServiceStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "tests/integration/accounts/KeyringSession.h"

namespace zarvo::credentials {
namespace {

using Outcome = std::expected<void, std::string>;

// The order of the members matters: the engine uses the clock and the store is given the engine's
// hand-over, so the store is built last and destroyed first, while the other two still exist.
struct Keyring {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    SecretServiceStore store{engine.handOver()};

    // Asks for a write and runs frames until its outcome reaches the frame loop.
    Outcome Wait(const std::function<void(CredentialStore::Done)>& write) {
        std::optional<Outcome> outcome;
        write([&](Outcome o) { outcome = std::move(o); });
        // The callback must not run inside the call that asks for the write; callers may rely on
        // getting the outcome in a later frame.
        EXPECT_FALSE(outcome) << "the outcome comes later, on the frame loop";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The limit is real time, because the manual clock does not move by itself. Each turn runs
        // a frame, since outcomes are delivered there.
        while (!outcome && std::chrono::steady_clock::now() < until) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A timeout becomes an ordinary error, so the caller's own check fails with this text.
        return outcome.value_or(std::unexpected("no outcome in 20 s"));
    }
    Outcome Store(const std::string& name, const std::string& secret) {
        return Wait([&](CredentialStore::Done done) { store.Store(name, secret, done); });
    }
    Outcome Delete(const std::string& name) {
        return Wait([&](CredentialStore::Done done) { store.Delete(name, done); });
    }
};

TEST(SecretServiceStore, StoresReplacesReadsAndDeletesAnEntry) {
    // The copy outside returns here with the child's result; the rest of the test runs only inside
    // the session.
    if (!test::InsideKeyringSession()) return test::RunInKeyringSession();
    Keyring k;

    auto missing = k.store.Read("Password");
    // Two levels are told apart: the outer value says whether the read worked, the inner one
    // whether there was an entry.
    ASSERT_TRUE(missing) << missing.error();
    EXPECT_FALSE(*missing) << "a fresh keyring holds no entry";

    // Other scripts and a long text come back as they went in.
    const std::string first = "pässwörd-密码-" + std::string(1000, 'x');
    ASSERT_TRUE(k.Store("Password", first));
    auto read = k.store.Read("Password");
    // The text picks the level that failed: a read that worked but found nothing, or the read's
    // own error.
    ASSERT_TRUE(read && *read) << (read ? "no entry" : read.error());
    EXPECT_EQ(**read, first);

    ASSERT_TRUE(k.Store("Password", "second-pw"));
    read = k.store.Read("Password");
    ASSERT_TRUE(read && *read);
    EXPECT_EQ(**read, "second-pw") << "a second store replaces the entry";
    auto other = k.store.Read("Other");
    ASSERT_TRUE(other);
    EXPECT_FALSE(*other) << "entries are told apart by name";

    // Delete returns only once its outcome has arrived, so the read that follows sees the entry
    // gone.
    ASSERT_TRUE(k.Delete("Password"));
    read = k.store.Read("Password");
    ASSERT_TRUE(read);
    EXPECT_FALSE(*read);
    EXPECT_TRUE(k.Delete("Password")) << "deleting what is gone is no error";
}

TEST(SecretServiceStore, AReadComesAfterTheWritesAskedForBeforeIt) {
    if (!test::InsideKeyringSession()) return test::RunInKeyringSession();
    {
        Keyring k;
        // No callback is given and no frame runs, so the read itself has to wait until this write
        // is done.
        k.store.Store("Password", "written-first", nullptr);
        const auto read = k.store.Read("Password");
        ASSERT_TRUE(read && *read);
        EXPECT_EQ(**read, "written-first");
        // A write still under way when the store goes is finished, not dropped.
        k.store.Store("Password", "at-quit", nullptr);
    }
    // A new store on the same keyring: what it reads must have reached the service before the
    // first store was gone.
    Keyring next;
    const auto read = next.store.Read("Password");
    ASSERT_TRUE(read && *read);
    EXPECT_EQ(**read, "at-quit");
}

TEST(SecretServiceStore, WithoutASecretServiceEveryCallSaysWhy) {
    // The argument asks for a copy without a session bus, so no keyring tools are needed.
    if (!test::InsideKeyringSession()) return test::RunInKeyringSession(true);
    Keyring k;
    const auto stored = k.Store("Password", "s3cret-pw");
    ASSERT_FALSE(stored);
    EXPECT_FALSE(stored.error().empty());
    // The error may end up in a log, so it must not repeat the secret.
    EXPECT_EQ(stored.error().find("s3cret-pw"), std::string::npos);
    const auto read = k.store.Read("Password");
    // Either answer is accepted here, an error or no entry; only a value would be wrong.
    EXPECT_TRUE(!read || !*read) << "nothing can be read back";
    // An error, unlike deleting a missing entry while the service is there, which succeeds.
    EXPECT_FALSE(k.Delete("Password"));
}

}  // namespace
}  // namespace zarvo::credentials
