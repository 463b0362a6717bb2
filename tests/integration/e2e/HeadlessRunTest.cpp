// The built program, run as a person runs it from a terminal: offline against its own loopback
// stand-ins, headless on the fast-forward clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/integration/e2e/ProgramRun.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class HeadlessRunTest : public ProgramTest {};

TEST_F(HeadlessRunTest, MakesAPresentationFromKeywords) {
    const RunResult run = RunInFreshHome({"--headless", "--keywords=Solar energy"}, 20s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_LT(run.took, 20s);  // minutes of the builder's pauses, fast-forwarded
    EXPECT_EQ(CountOf(run.errors, "Searching for: "), 5) << run.errors;
    EXPECT_EQ(CountOf(run.errors, "[error]"), 0) << run.errors;
}

TEST_F(HeadlessRunTest, TheStandInsServeTheDeckTheyAreToldTo) {
    const RunResult run = RunInFreshHome(
        {"--headless", "--offline-slides=8", "--offline-picture=800x600", "--keywords=Tides"}, 20s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(CountOf(run.errors, "Searching for: "), 8) << run.errors;
    EXPECT_EQ(CountOf(run.errors, "[error]"), 0) << run.errors;
    EXPECT_NE(run.out.find(": 9 slides"), std::string::npos) << run.out;

    for (const char* refused :
         {"--offline-slides=0", "--offline-picture=800", "--offline-picture=9x9"}) {
        const RunResult bad = RunInFreshHome({"--headless", refused}, 20s);
        EXPECT_EQ(bad.exitCode, 2) << refused;
    }
}

TEST_F(HeadlessRunTest, WaitingForAnObjectThatNeverShowsFails) {
    const RunResult run = RunInFreshHome({"--headless", "--do=wait NoSuchObject"}, 20s);
    ASSERT_TRUE(run.exitCode.has_value()) << "did not end by itself: " << run.errors;
    EXPECT_NE(*run.exitCode, 0);
    EXPECT_NE(run.errors.find("'NoSuchObject' did not show"), std::string::npos) << run.errors;
}

TEST_F(HeadlessRunTest, SavesScreenshotsOfEachPageOnTheWay) {
    const fs::path folder =
        fs::temp_directory_path() / ("zarvo-shots-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto shot = [&](const char* name) { return (folder / name).string(); };
    const RunResult run = RunInFreshHome(
        {"--headless", "--do=screenshot " + shot("keyword-page.png"),
         "--do=type KeywordsField=Solar energy", "--do=press MakeButton",
         "--do=screenshot " + shot("loading-panel.png"), "--do=wait MainPage",
         "--do=screenshot " + shot("editor-page.png"), "--do=preview " + shot("preview.png")},
        20s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* name :
         {"keyword-page.png", "loading-panel.png", "editor-page.png", "preview.png"}) {
        const fs::path path = folder / name;
        ASSERT_TRUE(fs::exists(path)) << name;
        std::ifstream in(path, std::ios::binary);
        char signature[8] = {};
        in.read(signature, 8);
        EXPECT_EQ(std::string(signature + 1, 3), "PNG") << name;
        EXPECT_GT(fs::file_size(path), 5000u) << name << " looks blank";
    }
    // Three different screens, not the same picture thrice.
    EXPECT_NE(fs::file_size(folder / "keyword-page.png"),
              fs::file_size(folder / "editor-page.png"));
    EXPECT_NE(fs::file_size(folder / "keyword-page.png"),
              fs::file_size(folder / "loading-panel.png"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zarvo::test
