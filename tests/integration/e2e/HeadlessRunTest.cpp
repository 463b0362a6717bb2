// The built program, run as a person runs it from a terminal: offline against its own loopback
// stand-ins, headless on the fast-forward clock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct RunResult {
    std::optional<int> exitCode;  // none when it did not end in time, or died of a signal
    std::chrono::milliseconds took{};
    std::string errors;  // what it wrote to standard error
};

// The program is built beside the test binary.
fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "zarvo"; }

// A throwaway home, so no settings file or variable of the machine's user steers the run.
class ScratchHome {
public:
    ScratchHome()
        : path_(fs::temp_directory_path() /
                ("zarvo-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~ScratchHome() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

    std::vector<std::string> Environment() const {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.starts_with("ZARVO_") || entry.starts_with("HOME=") || entry.starts_with("XDG_")) continue;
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

// Starts the program without a shell, its standard error into a file, and waits at most `limit`
// (then ends it).
RunResult RunProgram(const std::vector<std::string>& args, std::chrono::seconds limit = 20s) {
    ScratchHome home;
    const fs::path errorsFile = home.path() / "stderr.txt";
    const std::string program = ProgramPath().string();

    std::vector<std::string> env = home.Environment();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    RunResult result;
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        result.errors = "could not start " + program + ": " + std::strerror(spawned);
        return result;
    }

    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() - started < limit) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    if (ended && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);

    std::ifstream in(errorsFile);
    std::stringstream text;
    text << in.rdbuf();
    result.errors = text.str();
    return result;
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ProgramPath())) FAIL() << ProgramPath() << " is missing: build the zarvo target too";
    }
};

TEST_F(HeadlessRunTest, MakesAPresentationFromKeywords) {
    const RunResult run = RunProgram({"--headless", "--keywords=Solar energy"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_LT(run.took, 20s);  // minutes of the builder's pauses, fast-forwarded
    EXPECT_EQ(CountOf(run.errors, "Searching for: "), 5) << run.errors;
    EXPECT_EQ(CountOf(run.errors, "[error]"), 0) << run.errors;
}

TEST_F(HeadlessRunTest, WaitingForAnObjectThatNeverShowsFails) {
    const RunResult run = RunProgram({"--headless", "--do=wait NoSuchObject"});
    ASSERT_TRUE(run.exitCode.has_value()) << "did not end by itself: " << run.errors;
    EXPECT_NE(*run.exitCode, 0);
    EXPECT_NE(run.errors.find("'NoSuchObject' did not show"), std::string::npos) << run.errors;
}

TEST_F(HeadlessRunTest, SavesScreenshotsOfEachPageOnTheWay) {
    const fs::path folder = fs::temp_directory_path() / ("zarvo-shots-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto shot = [&](const char* name) { return (folder / name).string(); };
    const RunResult run = RunProgram({"--headless", "--do=screenshot " + shot("keyword-page.png"),
                                      "--do=type KeywordsField=Solar energy", "--do=press MakeButton",
                                      "--do=screenshot " + shot("loading-panel.png"), "--do=wait MainPage",
                                      "--do=screenshot " + shot("editor-page.png"), "--do=preview " + shot("preview.png")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* name : {"keyword-page.png", "loading-panel.png", "editor-page.png", "preview.png"}) {
        const fs::path path = folder / name;
        ASSERT_TRUE(fs::exists(path)) << name;
        std::ifstream in(path, std::ios::binary);
        char signature[8] = {};
        in.read(signature, 8);
        EXPECT_EQ(std::string(signature + 1, 3), "PNG") << name;
        EXPECT_GT(fs::file_size(path), 5000u) << name << " looks blank";
    }
    // Three different screens, not the same picture thrice.
    EXPECT_NE(fs::file_size(folder / "keyword-page.png"), fs::file_size(folder / "editor-page.png"));
    EXPECT_NE(fs::file_size(folder / "keyword-page.png"), fs::file_size(folder / "loading-panel.png"));
    fs::remove_all(folder);
}

}  // namespace
