// Stand-in of the advertising SDK (no ad network is reachable here). It behaves as the callers
// expect of the real one, including reporting on a thread of its own, and tests script it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zarvo::ads {

class AdsSdk {
  public:
    AdsSdk();
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    static AdsSdk& Current();

    // Runs `report` on the SDK's own thread, after the given delay.
    void Report(std::function<void()> report, int delayMs = 0);
    // Waits until every report posted so far has run (tests).
    void Flush();

    // Scripting: whether the next ad loads fail, and with what.
    bool failLoads = false;
    int failCode = 3;
    std::string failMessage = "No fill.";
    int loadDelayMs = 20;

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace zarvo::ads
