// The web client of the frame loop, the one road every web request takes: it owns the transport,
// polls it in the Transfers phase, and ends requests whose time-out, measured on the engine's
// clock, is over (so tests run time-outs on a manual clock). Frame loop only; make it after the
// engine and destroy it before the engine.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/http/Reply.h"
#include "platform/http/RequestHandle.h"
#include "platform/http/Transport.h"

namespace zarvo::http {

// No time-out: the request waits as long as the transport does.
inline constexpr double kNoTimeout = 0.0;

// The error text of a request whose time-out ended it.
inline constexpr const char* kTimeoutError = "Request timeout";

class WebClient {
  public:
    using Completion = std::function<void(Reply)>;

    WebClient(engine::Engine& engine, std::unique_ptr<Transport> transport);
    // Ends every request still in flight without its completion.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Sends a request. `done` runs exactly once, later, in the Transfers phase of a frame (never
    // inside this call), unless the handle is dropped or aborted first. A request still unanswered
    // `timeoutSeconds` of engine time after it was sent ends as a ConnectionError with
    // kTimeoutError. Completions may send and abort requests, but must not destroy this client.
    [[nodiscard]] RequestHandle Send(RequestSpec spec, double timeoutSeconds, Completion done);

    engine::Engine& engine() { return engine_; }
    // Requests sent and not yet finished.
    std::size_t active() const;
    // Blocks until a request in flight has bytes to move or `limit` has passed (Transport::Wait);
    // false, at once, when there is nothing to wait on.
    bool Wait(std::chrono::milliseconds limit) { return transport_->Wait(limit); }

  private:
    void Deliver(std::uint64_t id, Reply reply);
    void Poll();

    engine::Engine& engine_;
    std::unique_ptr<Transport> transport_;
    std::shared_ptr<detail::RequestTable> table_;
    int hook_ = 0;
    int probe_ = 0;
};

}  // namespace zarvo::http
