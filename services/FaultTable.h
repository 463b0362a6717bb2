// The faults a stand-in has been told to show, by endpoint or call, and what arrived at each.
// Thread-safe: the server's request threads, its fault switch and the test that drives it all
// use one table.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "services/Exchange.h"
#include "services/Faults.h"

namespace zarvo::services {

class FaultTable {
  public:
    // `known` names the targets faults can be set for; others are ignored.
    explicit FaultTable(bool (*known)(std::string_view)) : known_(known) {}

    // Counts the request and keeps its body and headers; returns the target's fault now.
    Fault Record(const std::string& target, const Incoming& in);
    // Waits `delay` out; false when the table began stopping meanwhile.
    bool WaitOut(std::chrono::milliseconds delay);
    // Holds while the target's fault withholds replies; then its fault (with no further delay),
    // or nothing when the table stops first.
    std::optional<Fault> HoldWhileNoReply(const std::string& target);
    // Ends every wait and hold (their requests go unanswered) and refuses further waits.
    void Stop();

    void Set(const std::string& target, Fault fault);
    // Every target's fault when `target` is empty.
    void Clear(std::string_view target);

    // What arrived at a target: every request to its path counts, refused ones too.
    int RequestCount(const std::string& target) const;
    std::string LastRequestBody(const std::string& target) const;
    HeaderList LastRequestHeaders(const std::string& target) const;

  private:
    struct Arrivals {
        int count = 0;
        std::string body;
        HeaderList headers;
    };
    Fault FaultOf(std::string_view target) const;  // under lock_

    bool (*known_)(std::string_view);
    mutable std::mutex lock_;
    std::condition_variable changed_;  // faults changed or the table is stopping
    std::map<std::string, Fault, std::less<>> faults_;
    std::map<std::string, Arrivals, std::less<>> arrivals_;
    bool stopping_ = false;
};

}  // namespace zarvo::services
