/*
 * Parses the text form of a fault into a Fault. ParseFaultSpec cuts off the endpoint at the first
 * '=', ParseFaultItems splits the rest at commas, and ApplyItem sets one field per item. The
 * endpoint is passed down because it decides which content modes are accepted. Results reach the
 * caller's variables only once the whole text has parsed.
 */
#include "services/Faults.h"

#include <algorithm>
#include <charconv>

#include "services/TextCase.h"

namespace zarvo::services {
namespace {

// Ten minutes, 600000 ms, is the longest delay accepted.
constexpr int kLongestDelayMs = 10 * 60 * 1000;

bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "429x" stops at the x and fails, and an overflowing value
    // fails through ec. On failure out keeps its old value.
    if (text.empty() || ec != std::errc{} || ptr != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool ApplyItem(std::string_view endpoint, std::string_view item, Fault& fault) {
    const auto colon = item.find(':');
    const auto name = TrimSpaces(item.substr(0, colon));
    // Without a colon, colon + 1 would wrap to 0 and make the whole item its own value, hence the
    // separate case.
    const auto value =
        colon == std::string_view::npos ? std::string_view{} : TrimSpaces(item.substr(colon + 1));
    // Tells "truncate" from "truncate:"; the second is refused even though its value is empty.
    const bool hasValue = colon != std::string_view::npos;
    if (name == "status") return hasValue && ParseInt(value, 100, 599, fault.status);
    if (name == "delay") return hasValue && ParseInt(value, 0, kLongestDelayMs, fault.delayMs);
    if (name == "mode") {
        if (!hasValue || !IsContentMode(endpoint, value)) return false;
        fault.contentMode = std::string(value);
        return true;
    }
    bool* flag = name == "truncate"  ? &fault.truncate
                 : name == "garbage" ? &fault.garbage
                 : name == "noreply" ? &fault.noReply
                                     : nullptr;
    if (flag == nullptr || hasValue) return false;
    *flag = true;
    return true;
}

}  // namespace

bool IsEndpoint(std::string_view name) {
    return std::find(kEndpoints.begin(), kEndpoints.end(), name) != kEndpoints.end();
}

bool IsContentMode(std::string_view endpoint, std::string_view mode) {
    static constexpr std::string_view kModeration[] = {"emptyresults", "nullresult"};
    static constexpr std::string_view kChat[] = {
        "fenced", "sentence", "lenient", "emptypoints", "noslides", "emptycontent", "nochoices"};
    const auto has = [mode](const auto& list) {
        return std::find(std::begin(list), std::end(list), mode) != std::end(list);
    };
    if (endpoint == "moderation") return has(kModeration);
    if (endpoint == "chat") return has(kChat);
    // The other endpoints have no content modes, so a mode item for them is refused.
    return false;
}

bool ParseFaultItems(std::string_view endpoint, std::string_view items, Fault& out) {
    if (!IsEndpoint(endpoint) || TrimSpaces(items).empty()) return false;
    // Items gather in a local Fault, so a bad later item cannot leave out half changed. A repeated
    // item overwrites the earlier one: "status:500,status:429" ends as 429.
    Fault fault;
    while (true) {
        const auto comma = items.find(',');
        // An empty item matches no name, so a trailing comma as in "delay:5," fails the whole
        // text.
        if (!ApplyItem(endpoint, TrimSpaces(items.substr(0, comma)), fault)) return false;
        if (comma == std::string_view::npos) break;
        items.remove_prefix(comma + 1);
    }
    out = std::move(fault);
    return true;
}

bool ParseFaultSpec(std::string_view spec, std::string& endpoint, Fault& out) {
    const auto equals = spec.find('=');
    if (equals == std::string_view::npos) return false;
    const auto name = TrimSpaces(spec.substr(0, equals));
    if (!ParseFaultItems(name, spec.substr(equals + 1), out)) return false;
    endpoint = std::string(name);
    return true;
}

}  // namespace zarvo::services
