// The remote-configuration client: fetches one JSON object of settings from a URL or a file, then
// fires its completion event in the frame loop whatever the outcome, and answers typed reads with
// defaults. A source that is missing, malformed or silent completes with the values held before
// (none at first) and an error line naming the cause and what is used instead.
//
// A fetch from a URL goes through the web client with kFetchTimeoutSeconds of engine time: the
// configuration gates start-up (the service key, the news), so a service that accepts and never
// answers must not hold it longer than a slow mobile network needs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/http/RequestHandle.h"

namespace zarvo::http {
class WebClient;
}

namespace zarvo::remote_config {

inline constexpr double kFetchTimeoutSeconds = 10.0;

// Attribute records sent with a fetch; the service's rules may use them. We send them empty.
struct UserAttributes {};
struct AppAttributes {};

struct FetchResponse {
    bool success = false;
    std::string origin;  // "remote", "file" or "none"
    std::string error;
};

class RemoteConfiguration {
  public:
    using Value = std::variant<bool, double, std::string>;
    using Handler = std::function<void(const FetchResponse&)>;

    // `source` is an http(s) URL, a file path, or empty for none.
    RemoteConfiguration(engine::Engine& engine, http::WebClient& web, std::string source);
    ~RemoteConfiguration();
    RemoteConfiguration(const RemoteConfiguration&) = delete;
    RemoteConfiguration& operator=(const RemoteConfiguration&) = delete;

    int SubscribeFetchCompleted(Handler handler);
    void UnsubscribeFetchCompleted(int id);
    void FetchConfigs(const UserAttributes&, const AppAttributes&);

    std::string GetString(const std::string& key, std::string fallback = "") const;
    bool GetBool(const std::string& key, bool fallback = false) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    double GetFloat(const std::string& key, double fallback = 0.0) const;
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }

    // Reads a configuration text; exposed for tests. Returns an error text or "".
    std::string Load(const std::string& text);

  private:
    void Finish(FetchResponse response);
    // Finishes from the hand-over queue, so that the completion never runs inside FetchConfigs.
    void FinishLater(FetchResponse response);

    engine::Engine& engine_;
    http::WebClient& web_;
    std::string source_;
    std::map<std::string, Value> values_;
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
    http::RequestHandle request_;
    bool fetching_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zarvo::remote_config
