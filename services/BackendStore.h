// The stand-in game backend's players, sessions and title news, in memory. Not thread-safe: the
// server guards it with one lock. Players are shared by every title the server serves (like the
// titles of one studio), and so are their statistics and data.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/BackendPassword.h"

namespace zarvo::services {

struct BackendStatistic {
    std::int32_t value = 0;
    std::uint32_t version = 0;
};

struct BackendDataEntry {
    std::string value;
    bool isPublic = false;
};

struct BackendPlayer {
    std::string playFabId;  // 16 upper-case hex digits
    std::string entityId;   // the title player account
    std::string email;
    PasswordHash password;  // salted hash only
    std::string username;
    std::string displayName;
    std::string created;
    std::string lastLogin;
    std::map<std::string, BackendStatistic> statistics;
    std::map<std::string, BackendDataEntry> data;
    std::uint32_t dataVersion = 0;
};

struct BackendNewsItem {
    std::string title;
    std::string body;
    std::string newsId{};     // made up when empty
    std::string timestamp{};  // now when empty
};

// "2024-05-01T12:00:00Z", now or `offsetSeconds` from now.
std::string UtcTimestamp(long offsetSeconds = 0);

class BackendStore {
  public:
    BackendPlayer& Add(std::string email, std::string password, std::string username = {},
                       std::string displayName = {});
    // E-mail addresses, usernames and display names are matched ignoring ASCII letter case.
    BackendPlayer* ByEmail(std::string_view email);
    BackendPlayer* ByUsername(std::string_view username);
    BackendPlayer* ByDisplayName(std::string_view displayName);
    BackendPlayer* ById(std::string_view playFabId);

    // A new session ticket of the player, valid for that title only.
    std::string IssueTicket(const BackendPlayer& player, const std::string& titleId);
    BackendPlayer* ByTicket(std::string_view ticket, std::string_view titleId);

    // Newest first, as GetTitleNews lists them.
    std::vector<BackendNewsItem> news;
    // Where recovery mails went, oldest first.
    std::vector<std::string> recoveryMails;

  private:
    struct Session {
        std::string playFabId;
        std::string titleId;
    };
    std::deque<BackendPlayer> players_;  // a deque keeps references to players stable
    std::map<std::string, Session, std::less<>> sessions_;
};

}  // namespace zarvo::services
