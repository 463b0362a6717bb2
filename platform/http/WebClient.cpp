#include "platform/http/WebClient.h"

#include <algorithm>

#include "platform/http/WebRequest.h"

namespace zarvo::http {
namespace {
WebClient* g_current = nullptr;
}

WebClient* WebClient::Current() {
    return g_current;
}

WebClient::WebClient(engine::Engine& engine, std::unique_ptr<Transport> transport)
    : engine_(engine), transport_(std::move(transport)) {
    hook_ = engine_.AddHook(engine::Phase::Transfers, [this] { Poll(); });
    probe_ = engine_.AddBusyProbe([this] { return transport_->InFlight() > 0; });
    g_current = this;
}

WebClient::~WebClient() {
    for (WebRequest* r : std::vector<WebRequest*>(active_)) r->Abort();
    engine_.RemoveHook(hook_);
    engine_.RemoveBusyProbe(probe_);
    if (g_current == this) g_current = nullptr;
}

void WebClient::Begin(WebRequest& request) {
    request.client_ = this;
    request.inFlight_ = true;
    if (request.timeoutSeconds_ > 0)
        request.deadline_ = engine_.time() + engine::Seconds(request.timeoutSeconds_);
    active_.push_back(&request);
    WebRequest* r = &request;
    request.transfer_ = transport_->Start(request.spec_, [this, r](Reply reply) {
        End(*r);
        r->Complete(std::move(reply));
    });
}

void WebClient::End(WebRequest& request) {
    request.inFlight_ = false;
    std::erase(active_, &request);
}

void WebClient::Poll() {
    transport_->Poll();
    const engine::Ticks now = engine_.time();
    for (WebRequest* r : std::vector<WebRequest*>(active_)) {
        if (r->timeoutSeconds_ > 0 && now >= r->deadline_) {
            transport_->Abort(r->transfer_);
            End(*r);
            r->TimedOut();
        }
    }
}

}  // namespace zarvo::http
