#include "platform/http/WebRequest.h"

#include "platform/http/WebClient.h"

namespace zarvo::http {

WebRequest::WebRequest(std::string method, std::string url) {
    spec_.method = std::move(method);
    spec_.url = std::move(url);
}

WebRequest::~WebRequest() {
    Abort();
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

engine::WaitUntil WebRequest::SendWebRequest() {
    if (!sent_) {
        sent_ = true;
        if (WebClient* client = WebClient::Current()) {
            client->Begin(*this);
        } else {
            result_ = Result::ConnectionError;
            error_ = "Cannot connect to destination host";
        }
    }
    return engine::WaitUntil{[this] { return isDone(); }};
}

void WebRequest::Abort() {
    if (!inFlight_ || !client_) return;
    client_->transport().Abort(transfer_);
    client_->End(*this);
    result_ = Result::ConnectionError;
    error_ = "Request aborted";
}

void WebRequest::Complete(Reply reply) {
    status_ = reply.status;
    body_ = std::move(reply.body);
    error_ = std::move(reply.error);
    switch (reply.outcome) {
        case Outcome::Success:
            result_ = Result::Success;
            break;
        case Outcome::ConnectionError:
            result_ = Result::ConnectionError;
            break;
        case Outcome::ProtocolError:
            result_ = Result::ProtocolError;
            break;
        case Outcome::DataProcessingError:
            result_ = Result::DataProcessingError;
            break;
    }
}

void WebRequest::TimedOut() {
    result_ = Result::ConnectionError;
    error_ = "Request timeout";
}

}  // namespace zarvo::http
