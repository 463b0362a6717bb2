// The seam between web requests and the library that moves their bytes.
// Runs on the frame loop's thread only: Start, Abort and Poll are called there, and every
// completion is delivered from inside Poll.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zarvo::http {

enum class Outcome {
    Success,              // a reply with a status below 400
    ConnectionError,      // no connection, refused, reset, name not resolved, timed out
    ProtocolError,        // the service answered with a status of 400 or above
    DataProcessingError,  // the reply could not be received or processed as sent
};

struct RequestSpec {
    std::string method;  // "GET", "POST", ...
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
    std::string body;                                          // raw upload; empty for none
};

struct Reply {
    Outcome outcome = Outcome::ConnectionError;
    long status = 0;    // HTTP status, 0 when none was received
    std::string body;   // the whole reply body, also for error statuses
    std::string error;  // the client's error text; empty on success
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
};

}  // namespace zarvo::http
