/*
 * Turns the arguments of each backend call into request text. A builder gathers its members in
 * wire order, leaves out absent optional ones, and hands the list to one shared helper that writes
 * the JSON.
 */
#include "platform/backend/RequestBodies.h"

#include "platform/json/Value.h"
#include "platform/json/Write.h"

namespace zarvo::backend {
namespace {

using json::Member;
using json::Value;

std::string Text(Value::Object members) {
    return json::Write(Value(std::move(members)));
}

}  // namespace

std::string LoginBody(const std::string& titleId, const std::string& email,
                      const std::string& password) {
    return Text({{"Email", email}, {"Password", password}, {"TitleId", titleId}});
}

std::string RegisterBody(const std::string& titleId, const std::string& email,
                         const std::string& password, const std::optional<std::string>& username,
                         const std::optional<std::string>& displayName) {
    Value::Object members{{"TitleId", titleId}, {"Email", email}, {"Password", password}};
    // Tests presence, not content: an absent name adds no member, while a present but empty one
    // still goes out as an empty string.
    if (username) members.push_back({"Username", *username});
    if (displayName) members.push_back({"DisplayName", *displayName});
    members.push_back({"RequireBothUsernameAndEmail", false});
    return Text(std::move(members));
}

std::string RecoveryBody(const std::string& titleId, const std::string& email) {
    return Text({{"Email", email}, {"TitleId", titleId}});
}

std::string NewsBody(std::optional<int> count) {
    // A count of 0 is present, so it is sent as a number and does not take this branch.
    if (!count) return "{}";
    return Text({{"Count", *count}});
}

// An update of "wins" to 5 without a version gives one entry with StatisticName and Value only;
// with version 3, Version follows as a third member.
std::string UpdateStatisticsBody(const std::vector<StatisticUpdate>& updates) {
    Value::Array statistics;
    for (const auto& update : updates) {
        Value::Object entry{{"StatisticName", update.StatisticName}, {"Value", update.Value}};
        if (update.Version) entry.push_back({"Version", *update.Version});
        statistics.emplace_back(std::move(entry));
    }
    return Text({{"Statistics", std::move(statistics)}});
}

std::string UpdateUserDataBody(const std::map<std::string, std::string>& data) {
    Value::Object entries;
    // The map iterates in key order, so "b" and "a" go out as "a", "b".
    for (const auto& [key, value] : data) entries.push_back({key, value});
    return Text({{"Data", std::move(entries)}});
}

}  // namespace zarvo::backend
