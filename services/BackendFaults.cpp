/*
 * Turns fault text into a BackendFault, all or nothing. ParseBackendFaultSpec splits off the call
 * name, ParseBackendFaultItems walks the comma-separated items, and ApplyItem checks each one
 * against the call and sets a field. Work happens on a local fault that is copied out only once
 * the last item has passed, so a bad item leaves the caller's outputs as they were.
 */
#include "services/BackendFaults.h"

#include <algorithm>
#include <charconv>

#include "services/TextCase.h"

namespace zarvo::services {
namespace {

// Ten minutes, in milliseconds.
constexpr int kLongestDelayMs = 10 * 60 * 1000;
constexpr int kDefaultRetryAfterSeconds = 8;
constexpr int kLongestRetryAfterSeconds = 3600;

// Accepts only a whole decimal number within low and high, both included. "8" passes, while "8s"
// fails because parsing stops before the end. out is written only on success.
bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool ApplyItem(std::string_view call, std::string_view item, BackendFault& fault) {
    const auto colon = item.find(':');
    // Without a colon the position is npos and substr takes the whole item.
    const auto name = TrimSpaces(item.substr(0, colon));
    const bool hasValue = colon != std::string_view::npos;
    const auto value = hasValue ? TrimSpaces(item.substr(colon + 1)) : std::string_view{};
    if (name == "status") return hasValue && ParseInt(value, 100, 599, fault.status);
    if (name == "delay") return hasValue && ParseInt(value, 0, kLongestDelayMs, fault.delayMs);
    if (name == "throttled") {
        if (!hasValue) {
            fault.throttledSeconds = kDefaultRetryAfterSeconds;
            return true;
        }
        return ParseInt(value, 1, kLongestRetryAfterSeconds, fault.throttledSeconds);
    }
    // The names below are plain flags, so "noreply:1" is refused.
    if (hasValue) return false;
    if (name == "notauthenticated") {
        fault.notAuthenticated = true;
        // The flag may already be set when this returns false; that is harmless because the caller
        // then drops its local fault.
        return IsSessionCall(call);
    }
    if (name == "clientstatsnotallowed") {
        fault.clientStatsNotAllowed = true;
        return call == "UpdatePlayerStatistics";
    }
    bool* flag = name == "truncate"  ? &fault.truncate
                 : name == "garbage" ? &fault.garbage
                 : name == "noreply" ? &fault.noReply
                                     : nullptr;
    if (flag == nullptr) return false;
    *flag = true;
    return true;
}

}  // namespace

bool IsBackendCall(std::string_view call) {
    return std::find(kBackendCalls.begin(), kBackendCalls.end(), call) != kBackendCalls.end();
}

bool IsSessionCall(std::string_view call) {
    // Defined by exclusion: a name added to kBackendCalls needs a ticket unless it is listed here
    // too.
    return IsBackendCall(call) && call != "LoginWithEmailAddress" &&
           call != "RegisterPlayFabUser" && call != "SendAccountRecoveryEmail";
}

bool ParseBackendFaultItems(std::string_view call, std::string_view items, BackendFault& out) {
    if (!IsBackendCall(call) || TrimSpaces(items).empty()) return false;
    BackendFault fault;
    // "status:503,delay:100" applies status:503, drops the text up to and including the comma,
    // then applies delay:100 and stops. A trailing comma leaves an empty item, which ApplyItem
    // refuses. A repeated item overwrites the earlier one.
    while (true) {
        const auto comma = items.find(',');
        if (!ApplyItem(call, TrimSpaces(items.substr(0, comma)), fault)) return false;
        if (comma == std::string_view::npos) break;
        items.remove_prefix(comma + 1);
    }
    out = fault;
    return true;
}

bool ParseBackendFaultSpec(std::string_view spec, std::string& call, BackendFault& out) {
    const auto equals = spec.find('=');
    if (equals == std::string_view::npos) return false;
    // Only the first '=' splits the text; name is a view into spec and is copied once the items
    // have parsed.
    const auto name = TrimSpaces(spec.substr(0, equals));
    if (!ParseBackendFaultItems(name, spec.substr(equals + 1), out)) return false;
    call = std::string(name);
    return true;
}

}  // namespace zarvo::services
