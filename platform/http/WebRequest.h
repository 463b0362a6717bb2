// One web request, awaited from a timed step:
//
//     auto request = WebRequest::Post(url, body);
//     request->SetRequestHeader("Content-Type", "application/json");
//     co_await request->SendWebRequest();
//     if (request->result() != WebRequest::Result::Success) ...
//
// Destroying a request aborts its transfer, so a stopped step leaves nothing behind.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Routine.h"
#include "platform/http/Transport.h"

namespace zarvo::http {

class WebClient;

class WebRequest {
  public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    WebRequest(std::string method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::unique_ptr<WebRequest> Get(std::string url);
    static std::unique_ptr<WebRequest> Post(std::string url, std::string rawBody);

    void SetRequestHeader(std::string name, std::string value);
    void SetUploadBody(std::string rawBody) { spec_.body = std::move(rawBody); }
    // Whole-request time-out in seconds on the engine clock; 0 means none.
    void SetTimeout(int seconds) { timeoutSeconds_ = seconds; }

    // Sends and returns what a step awaits; done at once when no web client runs.
    engine::WaitUntil SendWebRequest();
    void Abort();

    bool isDone() const { return result_ != Result::InProgress && sent_; }
    Result result() const { return result_; }
    const std::string& error() const { return error_; }
    long responseCode() const { return status_; }
    const std::string& text() const { return body_; }
    const std::string& url() const { return spec_.url; }
    const std::string& method() const { return spec_.method; }
    const std::vector<std::pair<std::string, std::string>>& headers() const {
        return spec_.headers;
    }
    const std::string& uploadBody() const { return spec_.body; }

  private:
    friend class WebClient;
    void Complete(Reply reply);
    void TimedOut();

    RequestSpec spec_;
    int timeoutSeconds_ = 0;
    engine::Ticks deadline_ = 0;
    bool sent_ = false;
    bool inFlight_ = false;
    TransferId transfer_ = 0;
    WebClient* client_ = nullptr;
    Result result_ = Result::InProgress;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace zarvo::http
