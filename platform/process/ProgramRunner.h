// Starts desktop helper programs (xdg-email, xdg-open) without a shell: each argument reaches the
// program as it is, whatever blanks, quotes or shell characters it holds. A worker thread waits
// for each program, so the frame loop never blocks on one.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zarvo::process {

// Whether a desktop session is there to show what the programs open (DISPLAY or WAYLAND_DISPLAY).
bool HasDesktopSession();

// Runs args[0] (looked up on PATH) with the rest as its arguments, this process's environment,
// standard input from /dev/null and none of our other descriptors, and waits for it. True on exit
// status 0; failures go to the log as "<logPrefix>: ..." lines.
bool RunToCompletion(std::vector<std::string> args, const std::string& logPrefix);

class ProgramRunner {
  public:
    ProgramRunner() = default;
    // Does not wait for programs still running; their exits are dropped.
    ~ProgramRunner();
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    // RunToCompletion on a worker thread; `exited` runs there with its answer. False (and no
    // `exited`) when no worker thread can be had.
    bool Start(std::vector<std::string> args, std::string logPrefix,
               std::function<void(bool succeeded)> exited = {});
    // Blocks until every started program has exited and its `exited` has run.
    void WaitForPending();

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void Reap(bool all);

    std::vector<Worker> workers_;
};

}  // namespace zarvo::process
