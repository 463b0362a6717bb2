// The seam between web requests and the library that moves their bytes.
// Runs on the frame loop's thread only: Start, Abort and Poll are called there, and every
// completion is delivered from inside Poll.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/Reply.h"

namespace zarvo::http {

// A reply's body is collected whole in memory, and no larger than this once decompressed (far
// over any deck, picture or backend reply): a reply that never ends, or a small compressed one
// that unpacks to gigabytes, fails as a data processing error instead of eating the memory.
inline constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 20;

struct RequestSpec {
    std::string method;  // "GET", "POST", ...
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
    std::string body;                                          // raw upload; empty for none
};

using TransferId = std::uint64_t;

class Transport {
  public:
    using Completion = std::function<void(Reply)>;
    virtual ~Transport() = default;

    // Starts a transfer; `done` runs later from inside Poll, exactly once, unless aborted first.
    virtual TransferId Start(RequestSpec spec, Completion done) = 0;
    // Ends a transfer without its completion; unknown or finished ids are ignored.
    virtual void Abort(TransferId id) = 0;
    // Moves bytes without blocking and delivers the completions of finished transfers.
    virtual void Poll() = 0;
    virtual std::size_t InFlight() const = 0;
    // Blocks until a transfer in flight has bytes to move or `limit` has passed, for a host with
    // nothing else to do; returns at once, false, when it cannot wait on the transfers (none in
    // flight, a completion already ready, or a transport that cannot tell).
    virtual bool Wait(std::chrono::milliseconds limit) {
        (void)limit;
        return false;
    }
};

}  // namespace zarvo::http
