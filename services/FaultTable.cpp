/*
 * Keeps two maps under one mutex, one of faults to show and one of requests that arrived, with a
 * condition variable to wake threads that wait. Callers get copies, so nothing they hold changes
 * when the table does. Set, Clear and Stop change state under the lock and notify after releasing
 * it. Nothing here resets the stop flag, so a stopped table stays stopped.
 */
#include "services/FaultTable.h"

namespace zarvo::services {

// Takes no lock itself: Record and HoldWhileNoReply call it with the non-recursive mutex already
// held.
Fault FaultTable::FaultOf(std::string_view target) const {
    const auto fault = faults_.find(target);
    return fault == faults_.end() ? Fault{} : fault->second;
}

Fault FaultTable::Record(const std::string& target, const Incoming& in) {
    std::lock_guard guard(lock_);
    auto& arrivals = arrivals_[target];
    ++arrivals.count;
    arrivals.body = in.body;
    arrivals.headers = in.headers;
    return FaultOf(target);
}

bool FaultTable::WaitOut(std::chrono::milliseconds delay) {
    std::unique_lock guard(lock_);
    // A notify from Set or Clear does not cut the delay short, since the predicate looks only at
    // stopping_.
    return !changed_.wait_for(guard, delay, [this] { return stopping_; });
}

std::optional<Fault> FaultTable::HoldWhileNoReply(const std::string& target) {
    std::unique_lock guard(lock_);
    // The fault is looked up again on each wake, so replacing it with one that replies frees the
    // request just as clearing it does.
    changed_.wait(guard, [&] { return stopping_ || !FaultOf(target).noReply; });
    if (stopping_) return std::nullopt;
    Fault current = FaultOf(target);
    current.delayMs = 0;  // the hold already made the request late
    return current;
}

void FaultTable::Stop() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
}

void FaultTable::Set(const std::string& target, Fault fault) {
    if (!known_(target)) return;
    {
        std::lock_guard guard(lock_);
        faults_[target] = std::move(fault);
    }
    changed_.notify_all();
}

void FaultTable::Clear(std::string_view target) {
    {
        std::lock_guard guard(lock_);
        if (target.empty()) {
            faults_.clear();
        } else if (const auto fault = faults_.find(target); fault != faults_.end()) {
            faults_.erase(fault);
        }
    }
    changed_.notify_all();
}

int FaultTable::RequestCount(const std::string& target) const {
    std::lock_guard guard(lock_);
    const auto found = arrivals_.find(target);
    return found == arrivals_.end() ? 0 : found->second.count;
}

std::string FaultTable::LastRequestBody(const std::string& target) const {
    std::lock_guard guard(lock_);
    const auto found = arrivals_.find(target);
    return found == arrivals_.end() ? std::string{} : found->second.body;
}

HeaderList FaultTable::LastRequestHeaders(const std::string& target) const {
    std::lock_guard guard(lock_);
    const auto found = arrivals_.find(target);
    return found == arrivals_.end() ? HeaderList{} : found->second.headers;
}

}  // namespace zarvo::services
