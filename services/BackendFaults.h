// The calls of the stand-in game backend that faults can be set for, and their text form:
//   GetPlayerStatistics=status:500   LoginWithEmailAddress=delay:1500   GetTitleNews=noreply
//   UpdateUserData=garbage   GetAccountInfo=notauthenticated
//   UpdatePlayerStatistics=clientstatsnotallowed GetPlayerStatistics=throttled:8   and several
//   joined by ',': GetTitleNews=status:503,delay:100
// The items are those of Faults.h; the backend's own (notauthenticated, clientstatsnotallowed,
// throttled) fit its calls only.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "services/Faults.h"

namespace zarvo::services {

using BackendFault = Fault;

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
