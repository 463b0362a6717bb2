// The remote-configuration client: fetches one JSON object of settings from a URL or a file, then
// fires its completion event in the frame loop whatever the outcome, and answers typed reads with
// defaults. A source that is missing or malformed completes with the values held before (none at
// first) and an error line naming the cause.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/http/Transport.h"

namespace zarvo::remote_config {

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

    RemoteConfiguration(engine::Engine& engine, std::string source);
    ~RemoteConfiguration();

    static RemoteConfiguration* Current();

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

    engine::Engine& engine_;
    std::string source_;
    std::map<std::string, Value> values_;
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
    http::TransferId transfer_ = 0;
    bool fetching_ = false;
};

}  // namespace zarvo::remote_config
