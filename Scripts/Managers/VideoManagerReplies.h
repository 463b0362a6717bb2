// Request and reply records of the language-model service: moderation and chat completion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Fields.h"

namespace zarvo {

// Written by checkModeration as an object with one key, input, holding the raw keywords.
struct ModerationRequest {
    std::string input;
};

// The moderation step decides by Result::flagged alone and does not read these single verdicts.
struct Categories {
    bool hate = false;
    bool hatethreatening = false;
    bool selfharm = false;
    bool sexual = false;
    bool sexualminors = false;
    bool violence = false;
    bool violencegraphic = false;
};

// The member names must match those of Categories, because SevenCategories builds the field list
// of both types from the same names.
struct CategoryScores {
    double hate = 0;
    double hatethreatening = 0;
    double selfharm = 0;
    double sexual = 0;
    double sexualminors = 0;
    double violence = 0;
    double violencegraphic = 0;
};

struct Result {
    std::optional<Categories> categories;
    std::optional<CategoryScores> category_scores;
    bool flagged = false;
};

// The double optional separates a missing list from a null entry inside it; both have to be tested
// before flagged is read.
struct ModerationRoot {
    std::string id;
    std::string model;
    std::optional<std::vector<std::optional<Result>>> results;
};

struct Usage {
    std::int32_t prompt_tokens = 0;
    std::int32_t completion_tokens = 0;
    std::int32_t total_tokens = 0;
};

// For the chat step, content holds the whole deck as JSON text, which GetContent parses a second
// time.
struct Message {
    std::string role;
    std::string content;
};

// The message is optional, so a choice can be present and still carry no text.
struct Choice {
    std::optional<Message> message;
    std::string finish_reason;
    std::int32_t index = 0;
};

struct GPT3Root {
    std::string id;
    std::string object;
    std::int32_t created = 0;
    std::string model;
    std::optional<Usage> usage;
    std::optional<std::vector<std::optional<Choice>>> choices;
};

}  // namespace zarvo

namespace zarvo::json {

// A Fields specialisation ties each JSON key to a member. The key is a separate string, so
// renaming a member leaves the JSON format unchanged.
template <>
struct Fields<ModerationRequest> {
    static constexpr auto list = std::make_tuple(member("input", &ModerationRequest::input));
};

// Works for any type with these seven members. The keys contain slashes and hyphens that C++ names
// can't have, so "violence/graphic" maps to violencegraphic.
template <class T>
constexpr auto SevenCategories() {
    return std::make_tuple(
        member("hate", &T::hate), member("hate/threatening", &T::hatethreatening),
        member("self-harm", &T::selfharm), member("sexual", &T::sexual),
        member("sexual/minors", &T::sexualminors), member("violence", &T::violence),
        member("violence/graphic", &T::violencegraphic));
}

template <>
struct Fields<Categories> {
    static constexpr auto list = SevenCategories<Categories>();
};

template <>
struct Fields<CategoryScores> {
    static constexpr auto list = SevenCategories<CategoryScores>();
};

// Placed after the lists for Categories and CategoryScores, the types nested in it; a
// specialisation must be declared before anything uses it.
template <>
struct Fields<Result> {
    static constexpr auto list = std::make_tuple(
        member("categories", &Result::categories),
        member("category_scores", &Result::category_scores), member("flagged", &Result::flagged));
};

template <>
struct Fields<ModerationRoot> {
    static constexpr auto list =
        std::make_tuple(member("id", &ModerationRoot::id), member("model", &ModerationRoot::model),
                        member("results", &ModerationRoot::results));
};

template <>
struct Fields<Usage> {
    static constexpr auto list =
        std::make_tuple(member("prompt_tokens", &Usage::prompt_tokens),
                        member("completion_tokens", &Usage::completion_tokens),
                        member("total_tokens", &Usage::total_tokens));
};

template <>
struct Fields<Message> {
    static constexpr auto list =
        std::make_tuple(member("role", &Message::role), member("content", &Message::content));
};

template <>
struct Fields<Choice> {
    static constexpr auto list = std::make_tuple(member("message", &Choice::message),
                                                 member("finish_reason", &Choice::finish_reason),
                                                 member("index", &Choice::index));
};

// Comes last for the same reason: it contains Usage and Choice, and Choice contains Message.
template <>
struct Fields<GPT3Root> {
    static constexpr auto list =
        std::make_tuple(member("id", &GPT3Root::id), member("object", &GPT3Root::object),
                        member("created", &GPT3Root::created), member("model", &GPT3Root::model),
                        member("usage", &GPT3Root::usage), member("choices", &GPT3Root::choices));
};

}  // namespace zarvo::json
