// Misbehaviour a stand-in can be told to show, on one endpoint of the language-model and
// text-to-image stand-ins ("moderation", "chat", "image", "remoteconfig") or on one call of the
// game backend (BackendFaults.h). Text form, as given on the command line and to the HTTP switch:
//   chat=status:429   image=delay:1500   image=noreply   chat=truncate   chat=garbage
//   chat=mode:fenced  GetAccountInfo=notauthenticated   GetPlayerStatistics=throttled:8
//   and several joined by ',': image=status:500,delay:100
// One table of items serves both kinds of stand-in; an item is refused where it does not fit.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zarvo::services {

struct Fault {
    int status = 0;             // reply this status with the service's error envelope
    int delayMs = 0;            // wait this long, then go on
    bool truncate = false;      // announce the whole length, send half, close
    bool garbage = false;       // a body of random bytes in place of the real one
    bool noReply = false;       // hold the request until the fault is cleared or the server stops
    std::string contentMode{};  // a deliberately awkward but well-formed reply; see the services
    // The game backend's own:
    bool notAuthenticated = false;       // the session ticket is refused (session calls only)
    bool clientStatsNotAllowed = false;  // the title forbids client statistics updates
    int throttledSeconds = 0;            // > 0: 429 with this retryAfterSeconds
    bool operator==(const Fault&) const = default;
};

inline constexpr std::array<std::string_view, 5> kEndpoints{"moderation", "chat", "image",
                                                            "remoteconfig", "connectivity"};

bool IsEndpoint(std::string_view name);
// The content modes an endpoint understands.
bool IsContentMode(std::string_view endpoint, std::string_view mode);

// "endpoint=item,item,..."; false, leaving the outputs alone, on anything it does not know.
bool ParseFaultSpec(std::string_view spec, std::string& endpoint, Fault& out);
// The items alone, for an endpoint named elsewhere (the HTTP switch has it in its path).
bool ParseFaultItems(std::string_view endpoint, std::string_view items, Fault& out);

// The same for any target, an endpoint or a backend call, that `known` accepts.
bool ParseTargetFaultSpec(std::string_view spec, bool (*known)(std::string_view),
                          std::string& target, Fault& out);
bool ParseTargetFaultItems(std::string_view target, bool (*known)(std::string_view),
                           std::string_view items, Fault& out);

}  // namespace zarvo::services
