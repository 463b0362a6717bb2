#include "tests/integration/e2e/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace zarvo::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path ProgramPath() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "zarvo";
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ScratchHome::ScratchHome(std::string_view prefix) : folder_(prefix) {}

std::vector<std::string> ScratchHome::Environment(const EnvironmentOptions& options) const {
    constexpr std::array<std::string_view, 3> always{"ZARVO_", "HOME=", "XDG_"};
    constexpr std::array<std::string_view, 4> display{"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_",
                                                      "XAUTHORITY="};
    const auto dropped = [&](const std::string& entry) {
        const auto starts = [&](std::string_view p) { return entry.starts_with(p); };
        return std::any_of(always.begin(), always.end(), starts) ||
               (options.withoutDisplay && std::any_of(display.begin(), display.end(), starts));
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (const std::string entry = *e; !dropped(entry)) env.push_back(entry);
    env.push_back("HOME=" + path().string());
    env.push_back("XDG_CONFIG_HOME=" + (path() / "config").string());
    env.push_back("XDG_DATA_HOME=" + (path() / "data").string());
    return env;
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const fs::path& outFile, const fs::path& errFile) {
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (argv.empty()) {
        startError_ = EINVAL;
        return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Its own process group, so the end of the test can take down what it started.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    startError_ = posix_spawn(&pid_, args[0], &files, &attr, args.data(), envp.data());
    if (startError_ != 0) pid_ = 0;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
}

Process::~Process() {
    if (pid_ > 0 && !status_) {
        ::kill(-pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

std::optional<int> Process::Wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0 && !status_ && std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = status;
        else
            std::this_thread::sleep_for(5ms);
    }
    if (status_ && WIFEXITED(*status_)) return WEXITSTATUS(*status_);
    return std::nullopt;
}

RunResult RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     std::chrono::milliseconds timeLimit, const fs::path& program) {
    const ScratchHome captured("zarvo-run");
    const fs::path outFile = captured.path() / "stdout.txt",
                   errFile = captured.path() / "stderr.txt";
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());

    RunResult result;
    const auto started = std::chrono::steady_clock::now();
    {
        Process process(argv, env, outFile, errFile);
        if (!process.started()) {
            result.errors =
                "could not start " + argv[0] + ": " + std::strerror(process.startError());
            return result;
        }
        result.exitCode = process.Wait(timeLimit);
    }  // ended and reaped here when it ran out of time
    result.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    result.out = ReadAll(outFile);
    result.errors = ReadAll(errFile);
    return result;
}

RunResult RunInFreshHome(const std::vector<std::string>& args,
                         std::chrono::milliseconds timeLimit) {
    const ScratchHome home;
    return RunProgram(args, home.Environment(), timeLimit);
}

}  // namespace zarvo::test
