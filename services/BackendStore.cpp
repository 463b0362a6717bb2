#include "services/BackendStore.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include "services/Randomness.h"
#include "services/TextCase.h"

namespace zarvo::services {
namespace {

std::string UpperHex(std::size_t digits) {
    std::string hex = RandomHex(digits);
    // toupper takes the byte as unsigned char, since a negative char would be undefined behaviour.
    std::transform(hex.begin(), hex.end(), hex.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}

template <class Field>
BackendPlayer* FindBy(std::deque<BackendPlayer>& players, Field field, std::string_view wanted) {
    // Players added without a username or display name hold empty strings, so an empty search
    // would otherwise match the first of them.
    if (wanted.empty()) return nullptr;
    for (auto& player : players)
        if (EqualsIgnoringCase(player.*field, wanted)) return &player;
    return nullptr;
}

}  // namespace

std::string UtcTimestamp(long offsetSeconds) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) +
                            static_cast<std::time_t>(offsetSeconds);
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would use storage shared between threads.
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

BackendPlayer& BackendStore::Add(std::string email, std::string password, std::string username,
                                 std::string displayName) {
    BackendPlayer& player = players_.emplace_back();
    do {
        player.playFabId = UpperHex(16);
    } while (std::count_if(players_.begin(), players_.end(), [&](const BackendPlayer& p) {
                 return p.playFabId == player.playFabId;
             }) > 1);
    player.entityId = UpperHex(16);
    player.email = std::move(email);
    player.password = PasswordHash::Of(password);
    player.username = std::move(username);
    player.displayName = std::move(displayName);
    player.created = UtcTimestamp();
    return player;
}

BackendPlayer* BackendStore::ByEmail(std::string_view email) {
    return FindBy(players_, &BackendPlayer::email, email);
}

BackendPlayer* BackendStore::ByUsername(std::string_view username) {
    return FindBy(players_, &BackendPlayer::username, username);
}

BackendPlayer* BackendStore::ByDisplayName(std::string_view displayName) {
    return FindBy(players_, &BackendPlayer::displayName, displayName);
}

BackendPlayer* BackendStore::ById(std::string_view playFabId) {
    for (auto& player : players_)
        if (player.playFabId == playFabId) return &player;
    return nullptr;
}

// Shaped like the service's: "<PlayFabId>-<hex>-<hex>.<hex>".
std::string BackendStore::IssueTicket(const BackendPlayer& player, const std::string& titleId) {
    std::string ticket = player.playFabId + "---" + UpperHex(4) + "-" + UpperHex(15) + "-" +
                         UpperHex(16) + "." + UpperHex(16);
    sessions_[ticket] = {player.playFabId, titleId};
    return ticket;
}

BackendPlayer* BackendStore::ByTicket(std::string_view ticket, std::string_view titleId) {
    const auto session = sessions_.find(ticket);
    // A known ticket presented for another title gives null, the same as an unknown ticket.
    if (session == sessions_.end() || session->second.titleId != titleId) return nullptr;
    return ById(session->second.playFabId);
}

}  // namespace zarvo::services
