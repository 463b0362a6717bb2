// The credential storage on a real Secret Service (gnome-keyring in a private session), and
// without one.
#include <gtest/gtest.h>

#include "platform/credentials/SecretServiceStore.h"
#include "tests/integration/accounts/KeyringSession.h"

namespace zarvo::credentials {
namespace {

TEST(SecretServiceStore, StoresReplacesReadsAndDeletesAnEntry) {
    if (!test::InsideKeyringSession()) return test::RunInKeyringSession();
    SecretServiceStore store;

    auto missing = store.Read("Password");
    ASSERT_TRUE(missing) << missing.error();
    EXPECT_FALSE(*missing) << "a fresh keyring holds no entry";

    // Other scripts and a long text come back as they went in.
    const std::string first = "pässwörd-密码-" + std::string(1000, 'x');
    ASSERT_TRUE(store.Store("Password", first));
    auto read = store.Read("Password");
    ASSERT_TRUE(read && *read) << (read ? "no entry" : read.error());
    EXPECT_EQ(**read, first);

    ASSERT_TRUE(store.Store("Password", "second-pw"));
    read = store.Read("Password");
    ASSERT_TRUE(read && *read);
    EXPECT_EQ(**read, "second-pw") << "a second store replaces the entry";
    auto other = store.Read("Other");
    ASSERT_TRUE(other);
    EXPECT_FALSE(*other) << "entries are told apart by name";

    ASSERT_TRUE(store.Delete("Password"));
    read = store.Read("Password");
    ASSERT_TRUE(read);
    EXPECT_FALSE(*read);
    EXPECT_TRUE(store.Delete("Password")) << "deleting what is gone is no error";
}

TEST(SecretServiceStore, WithoutASecretServiceEveryCallSaysWhy) {
    if (!test::InsideKeyringSession()) return test::RunInKeyringSession(true);
    SecretServiceStore store;
    const auto stored = store.Store("Password", "s3cret-pw");
    ASSERT_FALSE(stored);
    EXPECT_FALSE(stored.error().empty());
    EXPECT_EQ(stored.error().find("s3cret-pw"), std::string::npos);
    const auto read = store.Read("Password");
    EXPECT_TRUE(!read || !*read) << "nothing can be read back";
    EXPECT_FALSE(store.Delete("Password"));
}

}  // namespace
}  // namespace zarvo::credentials
