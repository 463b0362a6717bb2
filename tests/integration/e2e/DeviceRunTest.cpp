// The store, device and push services in the built program's offline run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/integration/e2e/ProgramRun.h"

namespace zarvo::test {
namespace {

using namespace std::chrono_literals;

class DeviceRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(ProgramPath()))
            FAIL() << ProgramPath() << " is missing: build the zarvo target too";
    }
};

// Its test site is the loopback stand-in, so the connectivity alert stays away: 15 minutes of
// app time, a probe every 10 seconds.
TEST_F(DeviceRunTest, TheOfflineRunShowsNoConnectivityAlert) {
    const RunResult run = RunInFreshHome({"--headless", "--do=wait NetworkCheckWindow"}, 30s);
    ASSERT_TRUE(run.exitCode.has_value()) << run.errors;
    EXPECT_NE(run.errors.find("'NetworkCheckWindow' did not show in 15 minutes"), std::string::npos)
        << run.errors;
}

TEST_F(DeviceRunTest, StartUpChecksTheStoreAndPushEventsAndLinksReachTheLog) {
    const RunResult run = RunInFreshHome(
        {"--headless", "--store-answers=availability=2 update-takes=30f complete-error=11",
         "--do=push-token abc-SECRET", "--do=push-message newsroom", "--do=push-message",
         "--do=press WebsiteLink", "--do=frames 100"},
        20s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* line :
         {"Update is available, starting update flow.\n", "Received a registration token.\n",
          "Received a new message from: newsroom\n", "Received a new message from: \n",
          "Open link: https://zarvo.example/\n", "[error] Error completing update: UpdateFailed\n"})
        EXPECT_NE(run.errors.find(line), std::string::npos) << line << run.errors;
    EXPECT_EQ(run.errors.find("SECRET"), std::string::npos) << "a token never reaches the log";
}

}  // namespace
}  // namespace zarvo::test
