// The built program started the way a person starts it from a desktop, without --headless: it
// refuses to run without a display, and under a virtual X server (xvfb-run, when the machine has
// one) it opens its window, draws the keyword page in it and quits cleanly when told to.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/PictureDecode.h"
#include "tests/integration/e2e/ProgramRun.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<fs::path> OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0)
            return fs::path(dir) / tool;
    return std::nullopt;
}

// The environment of a desktop session without any display variable of the machine's own.
std::vector<std::string> SessionEnvironment(const ScratchHome& home) {
    return home.Environment({.withoutDisplay = true});
}

RunResult RunZarvo(const std::vector<std::string>& args, const ScratchHome& home) {
    return RunProgram(args, SessionEnvironment(home), 20s);
}

class WindowRunTest : public ProgramTest {
  protected:
    ScratchHome home{"zarvo-window"};
};

TEST_F(WindowRunTest, WithoutADisplayItSaysSoAndEndsInsteadOfRunningInvisibly) {
    const RunResult run = RunZarvo({}, home);
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(
        run.errors.find("zarvo: no display to open a window on; run with --headless (see --help)"),
        std::string::npos)
        << run.errors;
}

TEST_F(WindowRunTest, ActionsAreForTheHeadlessHostOnly) {
    for (const char* action : {"--do=export", "--keywords=Solar energy"}) {
        const RunResult run = RunZarvo({action}, home);
        EXPECT_EQ(run.exitCode, 2) << action << ": " << run.errors;
        EXPECT_NE(run.errors.find("actions need --headless"), std::string::npos)
            << action << ": " << run.errors;
    }
}

// The keyword page's paper colour, as the window shows it.
bool IsPaper(const std::uint8_t* p) {
    const auto near = [p](int r, int g, int b, int by) {
        return std::abs(p[0] - r) <= by && std::abs(p[1] - g) <= by && std::abs(p[2] - b) <= by;
    };
    // A first start opens the accounts window, whose shade lets the page's paper show through.
    return near(247, 247, 250, 2) || near(80, 82, 88, 4);
}

TEST_F(WindowRunTest, OpensItsWindowDrawsTheScreenAndQuitsWhenAsked) {
    const auto xvfbRun = OnPath("xvfb-run");
    const auto import = OnPath("import");
    if (!xvfbRun || !import) GTEST_SKIP() << "needs xvfb-run and ImageMagick's import";

    // The shell under xvfb-run tells where the display is, then becomes the program (same pid).
    const fs::path display = home.path() / "display", pid = home.path() / "pid",
                   log = home.path() / "stderr.txt";
    const std::string script = "echo \"$DISPLAY $XAUTHORITY\" > '" + display.string() +
                               "'; echo $$ > '" + pid.string() + "'; exec '" +
                               ProgramPath().string() + "'";
    // The X and GL client libraries keep allocations until exit; in the sanitizer build their
    // leaks are not ours to report, so this run (about the window, not memory) skips the check.
    std::vector<std::string> sessionEnv = SessionEnvironment(home);
    sessionEnv.push_back("ASAN_OPTIONS=detect_leaks=0");
    Process session({xvfbRun->string(), "-a", "-s", "-screen 0 1280x1024x24", "sh", "-c", script},
                    sessionEnv, "/dev/null", log);
    ASSERT_TRUE(session.started());

    std::string errors;
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until &&
           (errors = ReadAll(log)).find("Window shown") == std::string::npos)
        std::this_thread::sleep_for(50ms);
    ASSERT_NE(errors.find("Window shown"), std::string::npos) << "the window never showed:\n"
                                                              << errors;
    EXPECT_NE(errors.find("(video x11"), std::string::npos) << errors;

    // What the X server shows: the window drawn in (a few tries while the first frame lands).
    std::stringstream where(ReadAll(display));
    std::string displayName, authority;
    where >> displayName >> authority;
    std::vector<std::string> env = SessionEnvironment(home);
    env.push_back("DISPLAY=" + displayName);
    env.push_back("XAUTHORITY=" + authority);
    const fs::path shot = home.path() / "screen.png";
    int paper = 0;
    for (int attempt = 0; attempt < 20 && paper < 100'000; ++attempt) {
        fs::remove(shot);
        Process grab({import->string(), "-window", "root", shot.string()}, env, "/dev/null",
                     home.path() / "import.txt");
        ASSERT_EQ(grab.Wait(20s), 0) << ReadAll(home.path() / "import.txt");
        const std::string png = ReadAll(shot);
        auto picture = zarvo::image::DecodePicture(
            std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
        ASSERT_TRUE(picture) << picture.error();
        ASSERT_EQ(picture->width, 1280);
        paper = 0;
        for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4)
            paper += IsPaper(&picture->rgba[i]);
        if (paper < 100'000) std::this_thread::sleep_for(100ms);
    }
    // The window is about 450 x 800 and mostly the page's paper.
    EXPECT_GT(paper, 100'000);
    EXPECT_LT(paper, 450 * 800);

    // SIGTERM reaches SDL as a request to quit, like closing the window.
    const pid_t program = std::atoi(ReadAll(pid).c_str());
    ASSERT_GT(program, 0);
    ::kill(program, SIGTERM);
    EXPECT_EQ(session.Wait(20s), 0) << ReadAll(log);
}

}  // namespace
}  // namespace zarvo::test
