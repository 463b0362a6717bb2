// Misbehaviour the stand-in game backend can be told to show on one call. Text form, as given on
// the command line and to the HTTP switch:
//   GetPlayerStatistics=status:500   LoginWithEmailAddress=delay:1500   GetTitleNews=noreply
//   UpdateUserData=garbage   GetAccountInfo=notauthenticated
//   UpdatePlayerStatistics=clientstatsnotallowed GetPlayerStatistics=throttled:8   and several
//   joined by ',': GetTitleNews=status:503,delay:100
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zarvo::services {

struct BackendFault {
    int status = 0;         // reply this status with the service's error envelope
    int delayMs = 0;        // wait this long, then go on
    bool truncate = false;  // announce the whole length, send half, close
    bool garbage = false;   // a body of random bytes in place of the envelope
    bool noReply = false;   // hold the request until the fault is cleared or the server stops
    bool notAuthenticated = false;       // the session ticket is refused (session calls only)
    bool clientStatsNotAllowed = false;  // the title forbids client statistics updates
    int throttledSeconds = 0;            // > 0: 429 with this retryAfterSeconds
    bool operator==(const BackendFault&) const = default;
};

inline constexpr std::array<std::string_view, 8> kBackendCalls{
    "LoginWithEmailAddress", "RegisterPlayFabUser", "SendAccountRecoveryEmail", "GetAccountInfo",
    "GetTitleNews",          "GetPlayerStatistics", "UpdatePlayerStatistics",   "UpdateUserData"};

bool IsBackendCall(std::string_view call);
// The calls that need a session ticket in X-Authorization.
bool IsSessionCall(std::string_view call);

// "Call=item,item,..."; false, leaving the outputs alone, on anything it does not know.
bool ParseBackendFaultSpec(std::string_view spec, std::string& call, BackendFault& out);
// The items alone, for a call named elsewhere (the HTTP switch has it in its path).
bool ParseBackendFaultItems(std::string_view call, std::string_view items, BackendFault& out);

}  // namespace zarvo::services
