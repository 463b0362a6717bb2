// The client of the game backend's public Client API (a PlayFab-like service), over the frame
// loop's web layer. Calls take a success and an error callback, like the service's own SDKs;
// exactly one of them runs, always later in the frame loop (never inside the call), and neither
// runs once the client is destroyed.
//
// Each call is POST {base}/Client/{Call}, where {base} is the URL template with {TitleId}
// replaced: the login's title for the session calls, the given title for the others. Calls go
// through the web client with a 10 s time-out on engine time; one without a reply by then fails
// with "Failed to contact server". A session call made while logged out fails in the next frame
// without sending anything.
//
// Frame loop only. Make it after the web client and destroy it before the web client.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/PlayFabError.h"
#include "platform/backend/Records.h"
#include "platform/engine/Engine.h"
#include "platform/http/Reply.h"
#include "platform/http/RequestHandle.h"
#include "platform/json/Value.h"

namespace zarvo::http {
class WebClient;
}
namespace zarvo::config {
struct Settings;
}

namespace zarvo::backend {

inline constexpr std::string_view kSdkMarker = "ZarvoCpp-1.0";
inline constexpr double kCallTimeoutSeconds = 10.0;
inline constexpr std::string_view kDefaultUrlTemplate = "https://{TitleId}.playfabapi.com";

class GameBackend {
  public:
    using ErrorCallback = std::function<void(const PlayFabError&)>;
    template <class T>
    using ResultCallback = std::function<void(const T&)>;
    using DoneCallback = std::function<void()>;

    // An empty template means the public service's, kDefaultUrlTemplate.
    GameBackend(engine::Engine& engine, http::WebClient& web, std::string baseUrlTemplate);
    ~GameBackend();
    GameBackend(const GameBackend&) = delete;
    GameBackend& operator=(const GameBackend&) = delete;

    bool IsClientLoggedIn() const { return !sessionTicket_.empty(); }
    // Local only (the service has no logout): the session ticket and player id are dropped.
    void ForgetAllCredentials();
    const std::string& playFabId() const { return playFabId_; }
    const std::string& sessionTitleId() const { return sessionTitleId_; }

    // An empty title id means the loginTitleId of the engine's settings.
    void LoginWithEmailAddress(const std::string& titleId, const std::string& email,
                               const std::string& password, ResultCallback<LoginResult> onSuccess,
                               ErrorCallback onError);
    // A success logs the new player in, as a login does. E-mail alone is enough (the flag that
    // both a username and an e-mail are needed goes out false); a display name becomes the
    // player's name in this title.
    void RegisterPlayFabUser(const std::string& titleId, const std::string& email,
                             const std::string& password,
                             const std::optional<std::string>& username,
                             const std::optional<std::string>& displayName,
                             ResultCallback<RegisterPlayFabUserResult> onSuccess,
                             ErrorCallback onError);
    // Needs no login. An empty title id means the recoveryTitleId of the engine's settings.
    void SendAccountRecoveryEmail(const std::string& titleId, const std::string& email,
                                  DoneCallback onSuccess, ErrorCallback onError);

    // Session calls.
    void GetAccountInfo(ResultCallback<AccountInfo> onSuccess, ErrorCallback onError);
    // No count leaves it to the service's default number of items.
    void GetTitleNews(std::optional<int> count,
                      ResultCallback<std::vector<TitleNewsItem>> onSuccess, ErrorCallback onError);
    // Every statistic of the player, each at its current version.
    void GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>> onSuccess,
                             ErrorCallback onError);
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& updates, DoneCallback onSuccess,
                                ErrorCallback onError);
    // Adds or overwrites the given keys (private to the player); other keys stay.
    void UpdateUserData(const std::map<std::string, std::string>& data, DoneCallback onSuccess,
                        ErrorCallback onError);

    // Calls sent and not yet answered.
    std::size_t InFlight() const { return calls_.size(); }

  private:
    using Outcome = std::expected<json::Value, PlayFabError>;
    using Finish = std::function<void(Outcome)>;

    struct Call {
        std::uint64_t id = 0;
        http::RequestHandle request;
    };

    void Send(std::string_view call, const std::string& titleId, bool session, std::string body,
              Finish finish);
    void FailLater(PlayFabError error, Finish finish);
    void OnReply(std::uint64_t id, const http::Reply& reply, const Finish& finish);
    void SignIn(const std::string& titleId, const std::string& playFabId,
                const std::string& ticket);
    std::string UrlFor(std::string_view call, const std::string& titleId) const;
    // A title of the engine's settings; empty when it has none.
    std::string SettingsTitle(std::string config::Settings::*title) const;

    engine::Engine& engine_;
    http::WebClient& web_;
    std::string urlTemplate_;
    std::string sessionTicket_;
    std::string playFabId_;
    std::string sessionTitleId_;
    std::vector<Call> calls_;
    std::uint64_t lastCallId_ = 0;
    // Refusals told in a later frame check it, so none runs once this client is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zarvo::backend
