// One web request, awaited from a timed step; a thin awaitable over WebClient::Send:
//
//     auto request = WebRequest::Post(url, body);
//     request->SetRequestHeader("Content-Type", "application/json");
//     co_await request->SendWebRequest(engine().facilities().web);
//     if (request->result() != WebRequest::Result::Success) ...
//
// Destroying a request aborts its transfer, so a stopped step leaves nothing behind.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/http/Reply.h"
#include "platform/http/RequestHandle.h"
#include "platform/http/Transport.h"

namespace zarvo::http {

class WebClient;

class WebRequest {
  public:
    using Result = http::Result;

    WebRequest(std::string method, std::string url);
    ~WebRequest() = default;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::unique_ptr<WebRequest> Get(std::string url);
    static std::unique_ptr<WebRequest> Post(std::string url, std::string rawBody);

    void SetRequestHeader(std::string name, std::string value);
    void SetUploadBody(std::string rawBody) { spec_.body = std::move(rawBody); }
    // Whole-request time-out in seconds on the engine clock; 0 means none.
    void SetTimeout(int seconds) { timeoutSeconds_ = seconds; }

    // Sends through `web` and returns what a step awaits; done at once, as a ConnectionError,
    // when there is no web client.
    engine::WaitUntil SendWebRequest(WebClient* web);
    // Ends a request in flight as a ConnectionError.
    void Abort();

    bool isDone() const { return sent_ && reply_.result != Result::InProgress; }
    Result result() const { return reply_.result; }
    const std::string& error() const { return reply_.error; }
    long responseCode() const { return reply_.status; }
    const std::string& text() const { return reply_.body; }
    const std::string& url() const { return spec_.url; }
    const std::string& method() const { return spec_.method; }
    const std::vector<std::pair<std::string, std::string>>& headers() const {
        return spec_.headers;
    }
    const std::string& uploadBody() const { return spec_.body; }

  private:
    // A request whose web client went away without a reply ends as aborted.
    bool Settle();

    RequestSpec spec_;
    int timeoutSeconds_ = 0;
    bool sent_ = false;
    RequestHandle handle_;
    Reply reply_;
};

}  // namespace zarvo::http
