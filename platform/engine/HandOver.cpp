/*
 * Queues closures under a mutex and runs them in posting order on whichever thread drains.
 */
#include "platform/engine/HandOver.h"

namespace zarvo::engine {

void HandOver::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void HandOver::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // Runs unlocked, so work may itself call Post without deadlocking.
    for (auto& work : batch) work();
}

bool HandOver::Empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace zarvo::engine
