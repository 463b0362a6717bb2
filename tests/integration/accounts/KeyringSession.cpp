/*
 * Runs the current test a second time in a child process and turns the child's exit status and
 * output into this test's result. The child gets a scratch home and, unless told otherwise, a
 * private session bus with an unlocked keyring. A marker variable put in the child's environment
 * tells the two copies apart: with it set the test body runs, without it the test launches the
 * child.
 */
#include "tests/integration/accounts/KeyringSession.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "tests/integration/e2e/ProgramRun.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kMarker = "KEYRING_SESSION_FOR_TEST";

// Walks the colon-separated list and returns the first candidate that may be executed. With
// "/a:/b" it tries /a/tool, moves start to 3, tries /b/tool and stops there, as no colon follows.
// An empty entry gives the bare tool name, which means the current directory.
std::optional<fs::path> OnPath(const char* tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const auto colon = dirs.find(':', start);
        const fs::path candidate =
            fs::path(dirs.substr(start,
                                 colon == std::string::npos ? std::string::npos : colon - start)) /
            tool;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return std::nullopt;
}

}  // namespace

bool InsideKeyringSession() {
    const char* marker = std::getenv(kMarker);
    // A marker that is set but empty counts as outside.
    return marker && *marker;
}

void RunInKeyringSession(bool withoutSecretService) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The exact suite and test name, so the child runs this one test and does not start others.
    const std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    const fs::path self = fs::read_symlink("/proc/self/exe");

    ScratchHome home("zarvo-keyring");
    std::vector<std::string> env = home.Environment({.withoutDisplay = true});
    // An inherited address would lead the child to the desktop's own bus and its keyring.
    std::erase_if(env,
                  [](const std::string& e) { return e.starts_with("DBUS_SESSION_BUS_ADDRESS="); });
    const fs::path runtime = home.path() / "run";
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    // The runtime directory must be open to its owner alone, hence the mode set just before.
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    env.push_back("XDG_DATA_HOME=" + (home.path() / "data").string());
    env.push_back(std::string(kMarker) + "=1");

    std::vector<std::string> argv;
    if (withoutSecretService) {
        argv = {self.string(), filter};
    } else {
        const auto session = OnPath("dbus-run-session");
        const auto daemon = OnPath("gnome-keyring-daemon");
        if (!session || !daemon)
            GTEST_SKIP() << "needs dbus-run-session and gnome-keyring-daemon (tools/setup)";
        // The unlock word of a keyring that lives only as long as this run.
        env.push_back("KEYRING_UNLOCK_FOR_TEST=" + std::to_string(std::random_device{}()));
        // The shell takes the binary as $0 and the filter as $@. The test starts only if the
        // unlock succeeded, and exec lets its exit status become the session's.
        argv = {session->string(),
                "--",
                "/bin/sh",
                "-c",
                "printf %s \"$KEYRING_UNLOCK_FOR_TEST\" | " + daemon->string() +
                    " --unlock --components=secrets >/dev/null && exec \"$0\" \"$@\"",
                self.string(),
                filter};
    }
    const fs::path out = home.path() / "out.txt", err = home.path() / "err.txt";
    Process child(argv, env, out, err);
    ASSERT_TRUE(child.started()) << "cannot start " << argv[0];
    const auto status = child.Wait(std::chrono::seconds(120));
    // Read before the status is checked, so a timeout also shows what the child wrote.
    const std::string output = ReadAll(out) + ReadAll(err);
    ASSERT_TRUE(status.has_value()) << "the copy in the session did not end:\n" << output;
    // A skipped test exits with 0 too, so the skip has to be found in the text and passed on.
    if (output.find("[  SKIPPED ]") != std::string::npos && *status == 0) GTEST_SKIP() << output;
    EXPECT_EQ(*status, 0) << output;
    // A filter that matches no test can also end with 0; this line proves that one test ran and
    // passed.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace zarvo::test
