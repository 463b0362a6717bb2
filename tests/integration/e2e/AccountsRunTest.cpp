// The built program as a person uses it with an account: it registers, logs in, makes and exports
// a presentation, and the stand-in backend then holds the login and the export; a second run logs
// in by itself from the login the first one stored (the password in a real Secret Service).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "services/BackendServer.h"
#include "tests/integration/accounts/KeyringSession.h"
#include "tests/integration/e2e/ProgramRun.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kTitle = "E2E01";
constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "s3cret-pw-e2e";

// Every file below the folder that holds the text.
std::vector<fs::path> FilesHolding(const fs::path& folder, const std::string& text) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && ReadAll(entry.path()).find(text) != std::string::npos)
            found.push_back(entry.path());
    return found;
}

TEST(AccountsRun, RegistersLogsInExportsAndTheNextRunLogsInByItself) {
    if (!InsideKeyringSession()) return RunInKeyringSession();
    ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath() << " is missing";
    services::BackendServer backend({.titleIds = {kTitle}});
    ASSERT_TRUE(backend.Start());
    const ScratchHome scratch("zarvo-accounts-e2e");
    const std::vector<std::string> settings{"--backend-url=" + backend.baseUrl(),
                                            std::string("--login-title=") + kTitle,
                                            std::string("--recovery-title=") + kTitle};
    const auto run = [&](std::vector<std::string> actions) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), settings.begin(), settings.end());
        args.insert(args.end(), actions.begin(), actions.end());
        return RunProgram(args, scratch.Environment({.withoutDisplay = true}), 90s);
    };

    const RunResult first = run(
        {"--do=press InfoLaterButton", "--do=press AccountButton", "--do=press ShowSignUpButton",
         "--do=type RegNameField=Ann", std::string("--do=type RegEmailField=") + kEmail,
         std::string("--do=type RegPassField=") + kPassword, "--do=press RegisterButton",
         "--do=wait Notification", "--do=press SignUpBackButton",
         std::string("--do=type LoginEmailField=") + kEmail,
         std::string("--do=type LoginPassField=") + kPassword, "--do=press LoginButton",
         "--do=wait MenuPage", "--do=press MenuMakeButton", "--keywords=Tide pools",
         "--do=export"});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_NE(first.out.find("PDF: "), std::string::npos) << first.out;
    EXPECT_EQ(backend.Statistic(kEmail, "LoginCounts"), 1) << first.errors;
    EXPECT_EQ(backend.Statistic(kEmail, "PresentationExportCounts"), 1) << first.errors;
    EXPECT_EQ(first.errors.find("You are not logged in!"), std::string::npos) << first.errors;

    const RunResult second = run({"--do=press AccountButton", "--do=wait MenuPage"});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(backend.Statistic(kEmail, "LoginCounts"), 2) << second.errors;
    EXPECT_EQ(backend.RequestCount("LoginWithEmailAddress"), 2);

    // The password lives only in the keyring: in no file of the app's and in no output.
    EXPECT_EQ(FilesHolding(scratch.path(), kPassword), std::vector<fs::path>{});
    EXPECT_FALSE(FilesHolding(scratch.path(), kEmail).empty()) << "the address is stored";
    for (const RunResult* r : {&first, &second}) {
        EXPECT_EQ(r->out.find(kPassword), std::string::npos);
        EXPECT_EQ(r->errors.find(kPassword), std::string::npos);
    }
}

}  // namespace
}  // namespace zarvo::test
