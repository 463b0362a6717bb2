/*
 * Runs posted reports one at a time, in posting order, on a worker thread. Report queues under the
 * mutex and wakes Run, which calls a report with the mutex released, so a report may post another.
 * Flush must not be called from a report, because busy_ stays true until that report returns.
 */
#include "platform/ads/AdsSdk.h"

#include <chrono>

namespace zarvo::ads {

AdsSdk::AdsSdk() : thread_([this] { Run(); }) {}

AdsSdk::~AdsSdk() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

AdsSdk& AdsSdk::Current() {
    static AdsSdk sdk;
    return sdk;
}

void AdsSdk::Report(std::function<void()> report, int delayMs) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back([report = std::move(report), delayMs] {
            if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            report();
        });
    }
    wake_.notify_all();
}

void AdsSdk::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void AdsSdk::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // Stopping wins over queued work: reports not yet begun are dropped, and the destructor's
        // join waits for one that is running.
        if (stop_) return;
        auto report = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        report();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace zarvo::ads
