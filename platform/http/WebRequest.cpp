#include "platform/http/WebRequest.h"

#include "platform/http/WebClient.h"

namespace zarvo::http {
namespace {

Reply Aborted() {
    return {Result::ConnectionError, 0, {}, "Request aborted"};
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) {
    spec_.method = std::move(method);
    spec_.url = std::move(url);
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_unique<WebRequest>("GET", std::move(url));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string rawBody) {
    auto r = std::make_unique<WebRequest>("POST", std::move(url));
    r->SetUploadBody(std::move(rawBody));
    return r;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    // A line break in a header (say, inside a configured key) would start a header of its own.
    auto clean = [](std::string& s) {
        std::erase_if(s, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    };
    clean(name);
    clean(value);
    spec_.headers.emplace_back(std::move(name), std::move(value));
}

engine::WaitUntil WebRequest::SendWebRequest(WebClient* client) {
    if (!sent_) {
        sent_ = true;
        if (client) {
            // The request, not the step, owns the handle: the reply lands here even if the
            // step looks at it frames later, and dropping the request aborts the transfer.
            handle_ = client->Send(spec_, timeoutSeconds_,
                                   [this](Reply reply) { reply_ = std::move(reply); });
        } else {
            reply_ = {Result::ConnectionError, 0, {}, "Cannot connect to destination host"};
        }
    }
    return engine::WaitUntil{[this] { return Settle(); }};
}

bool WebRequest::Settle() {
    if (sent_ && reply_.result == Result::InProgress && !handle_.pending()) reply_ = Aborted();
    return isDone();
}

void WebRequest::Abort() {
    if (!handle_.pending()) return;
    handle_.Abort();
    reply_ = Aborted();
}

}  // namespace zarvo::http
