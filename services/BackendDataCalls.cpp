// Title news, player statistics and player data.
#include <algorithm>
#include <cstdint>
#include <expected>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "services/BackendCalls.h"
#include "services/BackendErrors.h"
#include "services/BackendValidation.h"
#include "services/Randomness.h"
#include "services/TextCase.h"

namespace zarvo::services {
namespace {

using Json = nlohmann::ordered_json;

// Used when Count is absent or null.
constexpr int kDefaultNewsCount = 10;

// A malformed body gives a discarded value, not an exception.
Json Body(const CallContext& call) {
    return Json::parse(call.in.body, nullptr, false);
}

// Bytes that are not UTF-8 become U+FFFD rather than failing the reply.
std::string Dump(const Json& data) {
    return data.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Tells whether a JSON number is an integer within T's range. The parser keeps non-negative
// integers as unsigned and negative ones as signed, hence two branches. For int32, 3000000000
// exceeds 2147483647 and fails, while for uint32 it passes; -1 fails for uint32 because the
// minimum is 0. Fractions such as 1.5 fail for both. The signed branch needs T's limits to fit in
// 64 signed bits.
template <class T>
bool FitsIn(const Json& number) {
    if (number.is_number_unsigned())
        return number.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (!number.is_number_integer()) return false;
    const auto value = number.get<std::int64_t>();
    return value >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
           value <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

Json StatisticJson(const std::string& name, const BackendStatistic& statistic) {
    return {{"StatisticName", name}, {"Value", statistic.value}, {"Version", statistic.version}};
}

struct Update {
    std::string name;
    std::int32_t value = 0;
    // Empty when the request names no version, which skips the version check.
    std::optional<std::uint32_t> version;
};

// The updates of the request, or the refusal of the whole request.
std::expected<std::vector<Update>, BackendError> ReadUpdates(const Json& body) {
    // Stops at the first bad entry and returns its refusal, so a returned list is complete, in
    // request order and free of repeated names.
    const auto list = body.find("Statistics");
    if (list == body.end() || !list->is_array() || list->empty()) {
        ParamProblems problems;
        problems.Required("Statistics");
        return std::unexpected(problems.Error());
    }
    std::vector<Update> updates;
    std::set<std::string> names;
    for (const Json& entry : *list) {
        const auto name = entry.is_object() ? entry.find("StatisticName") : entry.end();
        const auto value = entry.is_object() ? entry.find("Value") : entry.end();
        // The order of these tests matters: the iterators are compared with the end before they
        // are dereferenced, and a non-object entry is rejected first.
        if (!entry.is_object() || name == entry.end() || !name->is_string() ||
            name->get<std::string>().empty() || value == entry.end() ||
            !FitsIn<std::int32_t>(*value)) {
            ParamProblems problems;
            problems.Add("Statistics",
                         "Each statistic needs a StatisticName and a 32-bit integer Value.");
            return std::unexpected(problems.Error());
        }
        // The narrowing cast keeps the value, because FitsIn has confirmed the 32-bit range.
        Update update{name->get<std::string>(),
                      static_cast<std::int32_t>(value->get<std::int64_t>()), std::nullopt};
        if (const auto version = entry.find("Version");
            version != entry.end() && !version->is_null()) {
            if (!FitsIn<std::uint32_t>(*version)) {
                ParamProblems problems;
                problems.Add("Statistics",
                             "A statistic Version must be an unsigned 32-bit integer.");
                return std::unexpected(problems.Error());
            }
            update.version = static_cast<std::uint32_t>(version->get<std::uint64_t>());
        }
        // Names are compared exactly, so "Score" and "score" are two statistics. A repeated name
        // refuses the request even if both values agree; otherwise the later value would silently
        // win.
        if (!names.insert(update.name).second)
            return std::unexpected(DuplicateStatisticNameError(update.name));
        updates.push_back(std::move(update));
    }
    return updates;
}

}  // namespace

Answer AnswerTitleNews(const CallContext& call, BackendStore& store) {
    const Json body = Body(call);
    std::size_t count = kDefaultNewsCount;
    if (const auto member = body.find("Count"); member != body.end() && !member->is_null()) {
        if (!FitsIn<std::int32_t>(*member)) {
            ParamProblems problems;
            problems.Add("Count", "Count must be a 32-bit integer.");
            return ErrorEnvelopeAnswer(problems.Error());
        }
        // Clamped while still signed: a Count of -5 becomes 0 and gives an empty list, where a
        // direct cast to size_t would give a huge limit.
        count = static_cast<std::size_t>(std::max<std::int64_t>(0, member->get<std::int64_t>()));
    }
    Json news = Json::array();
    for (auto& item : store.news) {
        // Tested before the item is touched, so items past the limit get no id or timestamp yet.
        if (news.size() >= count) break;
        // Missing ids and timestamps are written into the stored item the first time it is served,
        // so later calls return the same ones.
        if (item.newsId.empty()) item.newsId = RandomHex(16);
        if (item.timestamp.empty()) item.timestamp = UtcTimestamp();
        news.push_back({{"NewsId", item.newsId},
                        {"Timestamp", item.timestamp},
                        {"Title", item.title},
                        {"Body", item.body}});
    }
    return SuccessAnswer(Dump(Json{{"News", std::move(news)}}));
}

// StatisticNames picks by name, StatisticNameVersions by name and version; neither means all.
Answer AnswerGetStatistics(const CallContext& call, BackendStore&) {
    const Json body = Body(call);
    const auto& statistics = call.player->statistics;
    Json out = Json::array();
    const auto names = body.find("StatisticNames");
    const auto versions = body.find("StatisticNameVersions");
    // An array here wins over StatisticNameVersions, and an empty array yields no statistics
    // rather than all. Names the player lacks are left out without an error, and a name listed
    // twice is returned twice.
    if (names != body.end() && names->is_array()) {
        for (const Json& name : *names) {
            if (!name.is_string()) continue;
            const auto found = statistics.find(name.get<std::string>());
            if (found != statistics.end())
                out.push_back(StatisticJson(found->first, found->second));
        }
    } else if (versions != body.end() && versions->is_array()) {
        for (const Json& wanted : *versions) {
            if (!wanted.is_object() || !wanted.contains("StatisticName") ||
                !wanted["StatisticName"].is_string())
                continue;
            const auto found = statistics.find(wanted["StatisticName"].get<std::string>());
            if (found == statistics.end()) continue;
            const auto version = wanted.find("Version");
            // Filters when Version is an unsigned number; if it is absent or of another type, the
            // statistic is returned whatever its version.
            if (version != wanted.end() && version->is_number_unsigned() &&
                version->get<std::uint64_t>() != found->second.version)
                continue;
            out.push_back(StatisticJson(found->first, found->second));
        }
    } else {
        for (const auto& [name, statistic] : statistics)
            out.push_back(StatisticJson(name, statistic));
    }
    return SuccessAnswer(Dump(Json{{"Statistics", std::move(out)}}));
}

// All or nothing: the request is checked whole before any value is written. Values replace the old
// ones (the service's default aggregation, "Last").
Answer AnswerUpdateStatistics(const CallContext& call, BackendStore&) {
    // Comes before the body is read, so a title that disallows client statistics gives this
    // refusal even for a malformed list.
    if (!call.allowClientStatistics) return ErrorEnvelopeAnswer(ClientStatisticsNotAllowedError());
    const auto updates = ReadUpdates(Body(call));
    if (!updates) return ErrorEnvelopeAnswer(updates.error());
    auto& statistics = call.player->statistics;
    for (const Update& update : *updates) {
        if (!update.version) continue;
        const auto found = statistics.find(update.name);
        // A statistic the player does not have yet counts as version 0. With current version 3, a
        // request for 5 passes true to the error and a request for 2 passes false.
        const std::uint32_t current = found == statistics.end() ? 0 : found->second.version;
        if (*update.version != current)
            return ErrorEnvelopeAnswer(StatisticVersionError(*update.version > current));
    }
    // Reached once every requested version has matched. A new name gets its entry here, and the
    // version of an existing one stays as it was.
    for (const Update& update : *updates) statistics[update.name].value = update.value;
    return SuccessAnswer("{}");
}

// Data keys are trimmed; a null value deletes its key, as KeysToRemove does.
Answer AnswerUpdateUserData(const CallContext& call, BackendStore&) {
    const Json body = Body(call);
    ParamProblems problems;
    bool isPublic = false;
    if (const auto permission = body.find("Permission");
        permission != body.end() && !permission->is_null()) {
        const std::string text = permission->is_string() ? permission->get<std::string>() : "";
        if (EqualsIgnoringCase(text, "Public"))
            isPublic = true;
        else if (!EqualsIgnoringCase(text, "Private"))
            problems.Add("Permission", "Permission must be Private or Public.");
    }
    // Changes are collected here and applied after all checks, so a refused request alters
    // nothing. An empty value marks a key to delete.
    std::vector<std::pair<std::string, std::optional<std::string>>> writes;
    if (const auto data = body.find("Data"); data != body.end() && !data->is_null()) {
        if (!data->is_object()) {
            problems.Add("Data", "Data must be an object of strings.");
        } else {
            for (const auto& [rawKey, value] : data->items()) {
                const std::string key(TrimSpaces(rawKey));
                // Checked after trimming, so " !x" is refused like "!x". The empty test has to
                // come first, as front() needs at least one character.
                if (key.empty() || key.front() == '!')
                    problems.Add("Data", "Keys may not be empty or start with '!'.");
                else if (value.is_string())
                    writes.emplace_back(key, value.get<std::string>());
                else if (value.is_null())
                    writes.emplace_back(key, std::nullopt);
                else
                    problems.Add("Data", "Data values must be strings.");
            }
        }
    }
    std::vector<std::string> removals;
    if (const auto keys = body.find("KeysToRemove"); keys != body.end() && !keys->is_null()) {
        if (!keys->is_array())
            problems.Add("KeysToRemove", "KeysToRemove must be a list of strings.");
        else
            for (const Json& key : *keys)
                if (key.is_string()) removals.emplace_back(TrimSpaces(key.get<std::string>()));
    }
    if (!problems.empty()) return ErrorEnvelopeAnswer(problems.Error());

    BackendPlayer& player = *call.player;
    // Applied in request order, so if "a" and " a" both occur they trim to one key and the later
    // one wins. The permission is stored with the keys written now; other keys keep theirs.
    for (auto& [key, value] : writes) {
        if (value)
            player.data[key] = {std::move(*value), isPublic};
        else
            player.data.erase(key);
    }
    // Runs after the writes, so a key found in both Data and KeysToRemove ends up deleted.
    for (const auto& key : removals) player.data.erase(key);
    // Rises by one per accepted request, however many keys it holds, even when none changed.
    ++player.dataVersion;
    return SuccessAnswer(Dump(Json{{"DataVersion", player.dataVersion}}));
}

}  // namespace zarvo::services
