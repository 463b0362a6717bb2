// The built program started the way a person starts it from a desktop, without --headless: it
// refuses to run without a display, and under a virtual X server (xvfb-run, when the machine has
// one) it opens its window, draws the keyword page in it and quits cleanly when told to.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/PictureDecode.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "zarvo"; }

std::optional<fs::path> OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0) return fs::path(dir) / tool;
    return std::nullopt;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A throwaway home, and the environment of a desktop session without any display variable of
// the machine's own.
class Scratch {
public:
    Scratch()
        : path_(fs::temp_directory_path() /
                ("zarvo-window-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

    std::vector<std::string> Environment() const {
        std::vector<std::string> env;
        const std::vector<std::string> dropped{"ZARVO_", "HOME=", "XDG_", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_",
                                               "XAUTHORITY="};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (std::none_of(dropped.begin(), dropped.end(), [&](const std::string& d) { return entry.starts_with(d); }))
                env.push_back(entry);
        }
        env.push_back("HOME=" + path_.string());
        env.push_back("XDG_CONFIG_HOME=" + (path_ / "config").string());
        env.push_back("XDG_DATA_HOME=" + (path_ / "data").string());
        return env;
    }

private:
    fs::path path_;
};

// A started process, its standard error in a file; killed and reaped if still running at the end.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& errors) {
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Its own process group, so the end of the test can take down what it started.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        if (posix_spawn(&pid_, args[0], &files, &attr, args.data(), envp.data()) != 0) pid_ = 0;
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&files);
    }
    ~Process() {
        if (pid_ > 0 && !status_) {
            ::kill(-pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    bool started() const { return pid_ > 0; }

    // The exit status once it has ended by itself within `limit`; none otherwise (or on a signal).
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!status_ && std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
            else std::this_thread::sleep_for(10ms);
        }
        if (status_ && WIFEXITED(*status_)) return WEXITSTATUS(*status_);
        return std::nullopt;
    }

private:
    pid_t pid_ = 0;
    std::optional<int> status_;
};

struct Ran {
    std::optional<int> exitCode;
    std::string errors;
};

Ran RunZarvo(const std::vector<std::string>& args, const Scratch& home) {
    std::vector<std::string> argv{ProgramPath().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const fs::path errors = home.path() / "stderr.txt";
    Process p(argv, home.Environment(), errors);
    if (!p.started()) return {std::nullopt, "could not start " + argv[0]};
    const auto code = p.Wait(20s);
    return {code, ReadAll(errors)};
}

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ProgramPath())) FAIL() << ProgramPath() << " is missing: build the zarvo target too";
    }
    Scratch home;
};

TEST_F(WindowRunTest, WithoutADisplayItSaysSoAndEndsInsteadOfRunningInvisibly) {
    const Ran run = RunZarvo({}, home);
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(run.errors.find("zarvo: no display to open a window on; run with --headless (see --help)"), std::string::npos)
        << run.errors;
}

TEST_F(WindowRunTest, ActionsAreForTheHeadlessHostOnly) {
    for (const char* action : {"--do=export", "--keywords=Solar energy"}) {
        const Ran run = RunZarvo({action}, home);
        EXPECT_EQ(run.exitCode, 2) << action << ": " << run.errors;
        EXPECT_NE(run.errors.find("actions need --headless"), std::string::npos) << action << ": " << run.errors;
    }
}

// The keyword page's paper colour, as the window shows it.
bool IsPaper(const std::uint8_t* p) {
    return std::abs(p[0] - 247) <= 2 && std::abs(p[1] - 247) <= 2 && std::abs(p[2] - 250) <= 2;
}

TEST_F(WindowRunTest, OpensItsWindowDrawsTheScreenAndQuitsWhenAsked) {
    const auto xvfbRun = OnPath("xvfb-run");
    const auto import = OnPath("import");
    if (!xvfbRun || !import) GTEST_SKIP() << "needs xvfb-run and ImageMagick's import";

    // The shell under xvfb-run tells where the display is, then becomes the program (same pid).
    const fs::path display = home.path() / "display", pid = home.path() / "pid", log = home.path() / "stderr.txt";
    const std::string script = "echo \"$DISPLAY $XAUTHORITY\" > '" + display.string() + "'; echo $$ > '" + pid.string() +
                               "'; exec '" + ProgramPath().string() + "'";
    // The X and GL client libraries keep allocations until exit; in the sanitizer build their
    // leaks are not ours to report, so this run (about the window, not memory) skips the check.
    std::vector<std::string> sessionEnv = home.Environment();
    sessionEnv.push_back("ASAN_OPTIONS=detect_leaks=0");
    Process session({xvfbRun->string(), "-a", "-s", "-screen 0 1280x1024x24", "sh", "-c", script}, sessionEnv, log);
    ASSERT_TRUE(session.started());

    std::string errors;
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until && (errors = ReadAll(log)).find("Window shown") == std::string::npos)
        std::this_thread::sleep_for(50ms);
    ASSERT_NE(errors.find("Window shown"), std::string::npos) << "the window never showed:\n" << errors;
    EXPECT_NE(errors.find("(video x11"), std::string::npos) << errors;

    // What the X server shows: the window drawn in (a few tries while the first frame lands).
    std::stringstream where(ReadAll(display));
    std::string displayName, authority;
    where >> displayName >> authority;
    std::vector<std::string> env = home.Environment();
    env.push_back("DISPLAY=" + displayName);
    env.push_back("XAUTHORITY=" + authority);
    const fs::path shot = home.path() / "screen.png";
    int paper = 0;
    for (int attempt = 0; attempt < 20 && paper < 100'000; ++attempt) {
        fs::remove(shot);
        Process grab({import->string(), "-window", "root", shot.string()}, env, home.path() / "import.txt");
        ASSERT_EQ(grab.Wait(20s), 0) << ReadAll(home.path() / "import.txt");
        const std::string png = ReadAll(shot);
        auto picture = zarvo::image::DecodePicture(
            std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
        ASSERT_TRUE(picture) << picture.error();
        ASSERT_EQ(picture->width, 1280);
        paper = 0;
        for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4) paper += IsPaper(&picture->rgba[i]);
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
