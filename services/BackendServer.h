// The loopback stand-in of the game backend's Client API (a PlayFab-like service): the eight
// calls the app makes, with the service's envelopes and checks, over players kept in memory.
// One port serves several titles: a call goes to POST /<TitleId>/Client/<Call>, so a client uses
// baseUrl(), "http://127.0.0.1:<port>/{TitleId}", as its URL template. Every call can be told to
// misbehave; see BackendFaults.h and README.md.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/BackendFaults.h"
#include "services/BackendStore.h"

namespace zarvo::services {

class BackendServer {
  public:
    struct Options {
        std::vector<std::string> titleIds{};  // the titles served; empty serves any title
        int port = 0;                         // 0 picks a free port
        // The title setting "Allow client to post player statistics"; when off,
        // UpdatePlayerStatistics is refused with APINotEnabledForGameClientAccess.
        bool allowClientStatistics = true;
    };

    explicit BackendServer(Options options);
    ~BackendServer();  // stops and joins
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds 127.0.0.1 and serves on threads of its own; false when the port cannot be had.
    bool Start();
    // Ends held and delayed requests (their connections close without a reply) and joins.
    void Stop();
    int port() const;
    std::string baseUrl() const;                           // "http://127.0.0.1:<port>/{TitleId}"
    std::string titleUrl(std::string_view titleId) const;  // "http://127.0.0.1:<port>/<titleId>"

    // The store; all thread-safe. E-mail addresses are matched ignoring letter case.
    // Adds a player (or gives an existing one this password); returns its PlayFabId.
    std::string AddPlayer(const std::string& email, const std::string& password,
                          const std::string& displayName = {});
    // False when no player has this e-mail address.
    bool SetStatistic(const std::string& email, const std::string& name, std::int32_t value);
    std::optional<std::int32_t> Statistic(const std::string& email, const std::string& name) const;
    std::optional<std::string> UserData(const std::string& email, const std::string& key) const;
    // Newest first, as GetTitleNews lists them.
    void SetNews(std::vector<BackendNewsItem> news);
    // The addresses recovery mails were sent to, oldest first.
    std::vector<std::string> RecoveryMails() const;
    void SetAllowClientStatistics(bool allow);

    // Take effect from the next request. Unknown calls are ignored.
    void SetFault(const std::string& call, BackendFault fault);
    void ClearFault(const std::string& call);
    void ClearFaults();

    // What arrived at a call (e.g. "LoginWithEmailAddress"), for any title: every request to its
    // path counts, refused ones too.
    int RequestCount(const std::string& call) const;
    std::string LastRequestBody(const std::string& call) const;
    std::vector<std::pair<std::string, std::string>> LastRequestHeaders(
        const std::string& call) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zarvo::services
