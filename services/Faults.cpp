/*
 * Turns fault text into a Fault by splitting it in stages: the spec at '=', the items at ',' and
 * each item at ':'. The item's name picks a row of kItems, which decides whether the item fits the
 * target and may carry a value, and then sets the matching field. Items gather in a local Fault
 * that reaches the caller only once all of them are accepted. The endpoint functions at the end
 * are the general ones with IsEndpoint as the test for known targets.
 */
#include "services/Faults.h"

#include <algorithm>
#include <charconv>

#include "services/BackendFaults.h"
#include "services/TextCase.h"

namespace zarvo::services {
namespace {

constexpr int kLongestDelayMs = 10 * 60 * 1000;
constexpr int kDefaultRetryAfterSeconds = 8;
constexpr int kLongestRetryAfterSeconds = 3600;

// The whole text must be a number within low..high, both included. "429x" fails because parsing
// stops before the end, and a number too large for int fails through ec. `out` is written only on
// success.
bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool AnyTarget(std::string_view) {
    return true;
}
bool HasContentModes(std::string_view target) {
    return target == "moderation" || target == "chat";
}
bool IsStatisticsUpdate(std::string_view target) {
    return target == "UpdatePlayerStatistics";
}

enum class Takes { Nothing, Value, MaybeValue };

// One row per item: its name, whether it takes a value, which targets it fits, and what it sets.
// `value` is empty (and `hasValue` false) for an item written without one.
struct Item {
    std::string_view name;
    Takes takes;
    bool (*fits)(std::string_view target);
    bool (*apply)(std::string_view target, std::string_view value, bool hasValue, Fault& fault);
};

// Names must be unique, as the lookup stops at the first match. The flag rows return the value of
// their assignment, which is true, so setting the flag also reports success.
constexpr Item kItems[] = {
    {"status", Takes::Value, AnyTarget,
     [](std::string_view, std::string_view v, bool, Fault& f) {
         return ParseInt(v, 100, 599, f.status);
     }},
    {"delay", Takes::Value, AnyTarget,
     [](std::string_view, std::string_view v, bool, Fault& f) {
         return ParseInt(v, 0, kLongestDelayMs, f.delayMs);
     }},
    {"truncate", Takes::Nothing, AnyTarget,
     [](std::string_view, std::string_view, bool, Fault& f) { return f.truncate = true; }},
    {"garbage", Takes::Nothing, AnyTarget,
     [](std::string_view, std::string_view, bool, Fault& f) { return f.garbage = true; }},
    {"noreply", Takes::Nothing, AnyTarget,
     [](std::string_view, std::string_view, bool, Fault& f) { return f.noReply = true; }},
    {"mode", Takes::Value, HasContentModes,
     [](std::string_view target, std::string_view v, bool, Fault& f) {
         // The row fits both "moderation" and "chat", but their modes differ: "fenced" passes for
         // chat and is refused for moderation.
         if (!IsContentMode(target, v)) return false;
         f.contentMode = std::string(v);
         return true;
     }},
    {"notauthenticated", Takes::Nothing, IsSessionCall,
     [](std::string_view, std::string_view, bool, Fault& f) { return f.notAuthenticated = true; }},
    {"clientstatsnotallowed", Takes::Nothing, IsStatisticsUpdate,
     [](std::string_view, std::string_view, bool, Fault& f) {
         return f.clientStatsNotAllowed = true;
     }},
    {"throttled", Takes::MaybeValue, IsBackendCall,
     [](std::string_view, std::string_view v, bool hasValue, Fault& f) {
         // "throttled" alone gives 8 seconds, while "throttled:" counts as having a value, an
         // empty one, and is refused by ParseInt. Zero is refused too, since a throttledSeconds of
         // 0 means no throttling.
         if (!hasValue) {
             f.throttledSeconds = kDefaultRetryAfterSeconds;
             return true;
         }
         return ParseInt(v, 1, kLongestRetryAfterSeconds, f.throttledSeconds);
     }},
};

bool ApplyItem(std::string_view target, std::string_view item, Fault& fault) {
    const auto colon = item.find(':');
    // Without a colon, npos makes substr take the whole item as the name.
    const auto name = TrimSpaces(item.substr(0, colon));
    const bool hasValue = colon != std::string_view::npos;
    const auto value = hasValue ? TrimSpaces(item.substr(colon + 1)) : std::string_view{};
    const auto* row = std::find_if(std::begin(kItems), std::end(kItems),
                                   [&](const Item& i) { return i.name == name; });
    // The fit is checked before apply runs, so a row's apply can rely on its target being
    // suitable.
    if (row == std::end(kItems) || !row->fits(target)) return false;
    if ((row->takes == Takes::Value && !hasValue) || (row->takes == Takes::Nothing && hasValue))
        return false;
    return row->apply(target, value, hasValue, fault);
}

}  // namespace

bool IsEndpoint(std::string_view name) {
    return std::find(kEndpoints.begin(), kEndpoints.end(), name) != kEndpoints.end();
}

bool IsContentMode(std::string_view endpoint, std::string_view mode) {
    static constexpr std::string_view kModeration[] = {"emptyresults", "nullresult"};
    static constexpr std::string_view kChat[] = {
        "fenced", "sentence", "lenient", "emptypoints", "noslides", "emptycontent", "nochoices"};
    // Generic because the two arrays differ in length and so in type.
    const auto has = [mode](const auto& list) {
        return std::find(std::begin(list), std::end(list), mode) != std::end(list);
    };
    if (endpoint == "moderation") return has(kModeration);
    if (endpoint == "chat") return has(kChat);
    return false;
}

bool ParseTargetFaultItems(std::string_view target, bool (*known)(std::string_view),
                           std::string_view items, Fault& out) {
    if (!known(target) || TrimSpaces(items).empty()) return false;
    Fault fault;
    while (true) {
        const auto comma = items.find(',');
        // An empty item matches no row, so "status:500," fails on its second pass. A repeated item
        // overwrites the earlier one: "status:500,status:429" ends with 429.
        if (!ApplyItem(target, TrimSpaces(items.substr(0, comma)), fault)) return false;
        if (comma == std::string_view::npos) break;
        items.remove_prefix(comma + 1);
    }
    out = std::move(fault);
    return true;
}

bool ParseTargetFaultSpec(std::string_view spec, bool (*known)(std::string_view),
                          std::string& target, Fault& out) {
    const auto equals = spec.find('=');
    if (equals == std::string_view::npos) return false;
    const auto name = TrimSpaces(spec.substr(0, equals));
    // `target` is assigned only after the items parse, so a refused spec changes neither output.
    if (!ParseTargetFaultItems(name, known, spec.substr(equals + 1), out)) return false;
    target = std::string(name);
    return true;
}

bool ParseFaultItems(std::string_view endpoint, std::string_view items, Fault& out) {
    return ParseTargetFaultItems(endpoint, IsEndpoint, items, out);
}

bool ParseFaultSpec(std::string_view spec, std::string& endpoint, Fault& out) {
    return ParseTargetFaultSpec(spec, IsEndpoint, endpoint, out);
}

}  // namespace zarvo::services
