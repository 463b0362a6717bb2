#include "platform/share/DesktopShareSheet.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace zarvo::share {

// What a worker needs after the sheet may be gone: the engine to answer to, cleared when the
// sheet is destroyed.
struct DesktopShareSheet::Link {
    std::mutex mutex;
    engine::Engine* engine;
};

namespace {

constexpr const char* kProgram = "xdg-email";

bool HasDesktop() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::vector<std::string> Arguments(const ShareRequest& request) {
    std::vector<std::string> args{kProgram};
    if (!request.subject.empty()) args.insert(args.end(), {"--subject", request.subject});
    if (!request.text.empty()) args.insert(args.end(), {"--body", request.text});
    for (const std::string& file : request.files) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            engine::Log::Error("Share: file not found: " + file);
            continue;
        }
        // Absolute, so the mail program finds it whatever its working folder, and a name
        // starting with '-' cannot pass for an option.
        std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        args.insert(args.end(), {"--attach", ec ? file : absolute.string()});
    }
    return args;
}

// Starts the program without a shell (the subject and the text are passed as they are) with
// this process's environment, and waits for it. Returns true on exit status 0.
bool RunToCompletion(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Our descriptors (sockets, the log file) are none of the mail program's business.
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
    const int err = posix_spawnp(&pid, kProgram, &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        engine::Log::Error(std::string("Share: cannot start ") + kProgram + ": " +
                           std::error_code(err, std::generic_category()).message());
        return false;
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            engine::Log::Error(std::string("Share: lost track of ") + kProgram);
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status))
        engine::Log::Info(std::string("Share: ") + kProgram + " exited with status " +
                          std::to_string(WEXITSTATUS(status)));
    else
        engine::Log::Info(std::string("Share: ") + kProgram + " ended by a signal");
    return false;
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(engine::Engine& engine)
    : ShareSheet(engine), link_(std::make_shared<Link>()) {
    link_->engine = &engine;
}

DesktopShareSheet::~DesktopShareSheet() {
    {
        std::lock_guard lock(link_->mutex);
        link_->engine = nullptr;
    }
    for (Worker& w : workers_) {
        if (w.finished->load())
            w.thread.join();
        else
            w.thread.detach();
    }
}

void DesktopShareSheet::Share(ShareRequest request, ShareDone done) {
    Reap(false);
    if (!HasDesktop()) {
        Answer(std::move(done), ShareResult::NotShared, "");
        return;
    }
    std::vector<std::string> args = Arguments(request);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread thread([args = std::move(args), done, link = link_, finished]() mutable {
            const bool shared = RunToCompletion(std::move(args));
            {
                std::lock_guard lock(link->mutex);
                if (link->engine && done) {
                    link->engine->handOver().Post([done = std::move(done), shared] {
                        done(shared ? ShareResult::Shared : ShareResult::NotShared,
                             shared ? kProgram : "");
                    });
                }
            }
            finished->store(true);
        });
        workers_.push_back({std::move(thread), std::move(finished)});
    } catch (const std::system_error& e) {
        engine::Log::Error(std::string("Share: cannot wait for ") + kProgram + ": " + e.what());
        Answer(std::move(done), ShareResult::NotShared, "");
    }
}

void DesktopShareSheet::WaitForPending() {
    Reap(true);
}

void DesktopShareSheet::Reap(bool all) {
    std::erase_if(workers_, [all](Worker& w) {
        if (!all && !w.finished->load()) return false;
        w.thread.join();
        return true;
    });
}

}  // namespace zarvo::share
