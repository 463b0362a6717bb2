#include "platform/process/ProgramRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

extern char** environ;

namespace zarvo::process {

bool HasDesktopSession() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool RunToCompletion(std::vector<std::string> args, const std::string& logPrefix) {
    if (args.empty()) return false;
    const std::string program = args[0];
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Our descriptors (sockets, the log file) are none of the program's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, pipe;
    sigemptyset(&none);
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int err =
        posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        engine::Log::Error(logPrefix + ": cannot start " + program + ": " +
                           std::error_code(err, std::generic_category()).message());
        return false;
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            engine::Log::Error(logPrefix + ": lost track of " + program);
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status))
        engine::Log::Info(logPrefix + ": " + program + " exited with status " +
                          std::to_string(WEXITSTATUS(status)));
    else
        engine::Log::Info(logPrefix + ": " + program + " ended by a signal");
    return false;
}

ProgramRunner::~ProgramRunner() {
    for (Worker& w : workers_) {
        if (w.finished->load())
            w.thread.join();
        else
            w.thread.detach();
    }
}

bool ProgramRunner::Start(std::vector<std::string> args, std::string logPrefix,
                          std::function<void(bool)> exited) {
    Reap(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread thread([args = std::move(args), logPrefix = std::move(logPrefix),
                            exited = std::move(exited), finished]() mutable {
            const bool ok = RunToCompletion(std::move(args), logPrefix);
            if (exited) exited(ok);
            finished->store(true);
        });
        workers_.push_back({std::move(thread), std::move(finished)});
        return true;
    } catch (const std::system_error& e) {
        engine::Log::Error("cannot start a worker for a helper program: " + std::string(e.what()));
        return false;
    }
}

void ProgramRunner::WaitForPending() {
    Reap(true);
}

void ProgramRunner::Reap(bool all) {
    std::erase_if(workers_, [all](Worker& w) {
        if (!all && !w.finished->load()) return false;
        w.thread.join();
        return true;
    });
}

}  // namespace zarvo::process
