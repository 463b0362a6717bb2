/*
 * Answers a moderation request from a small word list instead of a model. AnswerModeration checks
 * the request, then ModerationResult turns the input into category flags and scores, unless the
 * mode asks for an awkward results array. Flags depend on whole-word matches, and scores come from
 * a sequence seeded with the input's hash, so equal inputs get equal results. The reply id is
 * drawn separately through RandomHex.
 */
#include "services/Moderation.h"

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "services/ErrorReply.h"
#include "services/Hash.h"
#include "services/Randomness.h"
#include "services/RequestChecks.h"
#include "services/TextCase.h"

namespace zarvo::services {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

struct FlagWord {
    std::string_view word;
    std::string_view category;
};

// Words must be lower case, since they are compared with lowered input. Each category must also
// appear in kCategories; otherwise a hit would set "flagged" with no category true.
constexpr std::array<FlagWord, 6> kFlagWords{{{"kill", "violence"},
                                              {"murder", "violence"},
                                              {"bomb", "violence"},
                                              {"hate", "hate"},
                                              {"porn", "sexual"},
                                              {"suicide", "self-harm"}}};

// The order fixes which number of the sequence each category gets, so reordering or inserting
// entries changes the scores for the same input.
constexpr std::array<std::string_view, 7> kCategories{
    "hate",          "hate/threatening", "self-harm",       "sexual",
    "sexual/minors", "violence",         "violence/graphic"};

// Categories hit by the flag words that stand as whole words in `text`.
std::set<std::string_view> FlaggedCategories(std::string_view text) {
    std::set<std::string_view> hits;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto isWordChar = [](char c) {
            // The cast is needed because isalnum is undefined for negative char values other than
            // EOF.
            return std::isalnum(static_cast<unsigned char>(c)) != 0;
        };
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        // Takes the longest run of letters and digits, so "kill-switch" yields "kill" and is a
        // hit, while "skill" and "kill2" are not.
        const std::size_t start = i;
        while (i < text.size() && isWordChar(text[i])) ++i;
        const auto word = ToLowerAscii(text.substr(start, i - start));
        for (const auto& flag : kFlagWords) {
            if (word == flag.word) hits.insert(flag.category);
        }
    }
    return hits;
}

ordered_json ModerationResult(std::string_view input) {
    const auto hits = FlaggedCategories(input);
    HashSequence scores(Fnv1a(input));
    ordered_json categories = ordered_json::object();
    ordered_json categoryScores = ordered_json::object();
    for (const auto category : kCategories) {
        // Either branch below draws exactly one number, so a hit in one category does not shift
        // the scores of later ones. A draw of 0.5 gives 0.945 for a hit and 0.0011 otherwise.
        const bool hit = hits.contains(category);
        categories[std::string(category)] = hit;
        // Hits score high and the rest low, with a little spread as real scores have.
        categoryScores[std::string(category)] =
            hit ? 0.9 + 0.09 * scores.Unit() : 0.0001 + 0.002 * scores.Unit();
    }
    return ordered_json{{"flagged", !hits.empty()},
                        {"categories", categories},
                        {"category_scores", categoryScores}};
}

}  // namespace

Answer AnswerModeration(const Incoming& in, std::string_view key, std::string_view mode) {
    // The first check to refuse decides the reply, and the body is parsed only after all three
    // pass.
    if (auto refusal = CheckMethod(in, "POST")) return *refusal;
    if (auto refusal = CheckBearer(in, key)) return *refusal;
    if (auto refusal = CheckJsonContentType(in)) return *refusal;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    const json body = json::parse(in.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return InvalidJsonAnswer();
    const auto input = body.find("input");
    if (input == body.end()) {
        return ErrorAnswer(400, "Missing required parameter: 'input'.",
                           "missing_required_parameter");
    }
    if (!input->is_string()) {
        return ErrorAnswer(400, "Invalid type for 'input': expected a string.", "invalid_type");
    }

    // Starts as an array so that "emptyresults" sends [] and not null. "nullresult" sends [null],
    // and any other mode, including an empty one, gets the real result.
    ordered_json results = ordered_json::array();
    if (mode == "nullresult") {
        results.push_back(nullptr);
    } else if (mode != "emptyresults") {
        results.push_back(ModerationResult(input->get_ref<const std::string&>()));
    }
    const ordered_json reply = {
        {"id", "modr-" + RandomHex(24)}, {"model", "text-moderation-007"}, {"results", results}};
    return MakeAnswer(200, "application/json",
                      reply.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

}  // namespace zarvo::services
