// Starting the built zarvo program (or another tool) from a test the way a person starts it:
// without a shell, in a throwaway home, its output captured, and never for longer than a limit.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace zarvo::test {

// The program is built beside the test binary.
std::filesystem::path ProgramPath();

// A test of the built program: it fails at once, saying what to build, when the program is
// missing.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(ProgramPath()))
            FAIL() << ProgramPath() << " is missing: build the zarvo target too";
    }
};

// The whole file, or "" when it cannot be read.
std::string ReadAll(const std::filesystem::path& file);

struct EnvironmentOptions {
    // Also leave out the machine's display (DISPLAY, WAYLAND_DISPLAY, XAUTHORITY, SDL_*), so a
    // run cannot reach the desktop the tests happen to run on.
    bool withoutDisplay = false;
};

// A folder of its own below the temp folder, removed with everything in it at the end; also the
// run's home, so no settings file or variable of the machine's user steers the program.
class ScratchHome {
  public:
    explicit ScratchHome(std::string_view prefix = "zarvo-e2e");

    const std::filesystem::path& path() const { return folder_.path(); }

    // This process's environment without ZARVO_, HOME and XDG_ variables, then HOME set to this
    // folder and XDG_CONFIG_HOME / XDG_DATA_HOME to its config/ and data/.
    std::vector<std::string> Environment(const EnvironmentOptions& options = {}) const;

  private:
    ScratchFolder folder_;
};

// A started process (argv[0] a full path, no PATH search) in a process group of its own, its
// standard input /dev/null and its standard output and error into files. Still running at the
// end, it is killed with everything it started, and reaped.
class Process {
  public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::filesystem::path& outFile, const std::filesystem::path& errFile);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0; }
    // Why it did not start (an errno value); 0 when it did.
    int startError() const { return startError_; }

    // The exit status once it has ended by itself within `limit`; none otherwise (or on a signal).
    std::optional<int> Wait(std::chrono::milliseconds limit);

  private:
    pid_t pid_ = 0;
    int startError_ = 0;
    std::optional<int> status_;
};

struct RunResult {
    std::optional<int> exitCode;  // none when it did not end in time, or died of a signal
    std::string out;              // what it wrote to standard output
    std::string errors;           // what it wrote to standard error, or why it could not start
    std::chrono::milliseconds took{};
};

// Runs the program (or a copy of it at `program`) with `args` (after its name) and `env`, waits
// at most `timeLimit`, then ends it. Its output goes through files of their own, not into the
// run's home.
RunResult RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     std::chrono::milliseconds timeLimit,
                     const std::filesystem::path& program = ProgramPath());

// RunProgram in a fresh ScratchHome of its own, removed afterwards.
RunResult RunInFreshHome(const std::vector<std::string>& args, std::chrono::milliseconds timeLimit);

}  // namespace zarvo::test
