// The web request client of the frame loop: owns the transport, polls it in the Transfers phase
// and enforces time-outs measured on the engine's clock (so tests can run them on a manual clock).
// Frame loop only.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/http/Transport.h"

namespace zarvo::http {

class WebRequest;

class WebClient {
  public:
    WebClient(engine::Engine& engine, std::unique_ptr<Transport> transport);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The client of the running frame loop (the latest one made).
    static WebClient* Current();

    Transport& transport() { return *transport_; }
    engine::Engine& engine() { return engine_; }
    std::size_t active() const { return active_.size(); }

  private:
    friend class WebRequest;
    void Begin(WebRequest& request);
    void End(WebRequest& request);
    void Poll();

    engine::Engine& engine_;
    std::unique_ptr<Transport> transport_;
    std::vector<WebRequest*> active_;
    int hook_ = 0;
    int probe_ = 0;
};

}  // namespace zarvo::http
