// How JSON members find record fields: exact name, else ASCII case-insensitive; unknown members
// skipped; absent members left at their defaults; the last of duplicates wins.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace json = zarvo::json;

namespace {

// Two fields, so that a test can give one and see what happens to the other.
struct Inner {
    std::int32_t a = 0;
    std::int32_t b = 0;
};

struct Item {
    std::string title;
    // The default is not zero, so a field left alone can be told from one that was reset to 0.
    std::int32_t count = 7;
    std::string hate_threatening;
    Inner inner;
    std::vector<std::int32_t> list;
};

// Two fields whose names differ only in case: an exact match must not be taken by the other.
struct Cased {
    std::string lower;
    std::string upper;
};

}  // namespace

template <>
struct zarvo::json::Fields<Inner> {
    static constexpr auto list =
        std::make_tuple(json::member("a", &Inner::a), json::member("b", &Inner::b));
};

// A JSON name such as "hate/threatening" cannot be a C++ identifier, so the name is given as text
// next to the member pointer.
template <>
struct zarvo::json::Fields<Item> {
    static constexpr auto list =
        std::make_tuple(json::member("title", &Item::title), json::member("count", &Item::count),
                        json::member("hate/threatening", &Item::hate_threatening),
                        json::member("inner", &Item::inner), json::member("list", &Item::list));
};

// The order matters: for a name that folds to both, such as "NAME", the entry listed first takes
// the value. Swapping these two would send it to upper.
template <>
struct zarvo::json::Fields<Cased> {
    static constexpr auto list =
        std::make_tuple(json::member("name", &Cased::lower), json::member("Name", &Cased::upper));
};

namespace {

// The last spelling is also unquoted, so bare names go through the same matching as quoted ones.
TEST(JsonReadMatching, NamesMatchIgnoringAsciiCase) {
    for (const char* text : {R"({"title":"x"})", R"({"Title":"x"})", R"({"TITLE":"x"})",
                             R"({"tItLe":"x"})", R"({TITLE:"x"})"}) {
        const auto item = json::Read<Item>(text);
        ASSERT_TRUE(item) << text << ": " << item.error().message;
        EXPECT_EQ(item->title, "x") << text;
    }
    // Case folding is ASCII only, and a name that is merely similar does not match.
    for (const char* text : {R"({"títle":"x"})", R"({"title ":"x"})", R"({"titles":"x"})"}) {
        const auto item = json::Read<Item>(text);
        ASSERT_TRUE(item) << text;
        // These names match no field, so they are skipped as unknown members: the read succeeds
        // and title keeps its empty default.
        EXPECT_EQ(item->title, "") << text;
    }
}

TEST(JsonReadMatching, ExactNameWinsOverCaseInsensitiveOne) {
    // "Name" comes first on purpose. If folding were tried before an exact match, it would go to
    // lower, the first declared field, then be overwritten by "name", and upper would stay empty.
    const auto both = json::Read<Cased>(R"({"Name":"upper","name":"lower"})");
    ASSERT_TRUE(both) << both.error().message;
    EXPECT_EQ(both->lower, "lower");
    EXPECT_EQ(both->upper, "upper");

    // Without an exact match the first declared field that folds to the same name takes it.
    const auto folded = json::Read<Cased>(R"({"NAME":"x"})");
    ASSERT_TRUE(folded);
    EXPECT_EQ(folded->lower, "x");
    EXPECT_EQ(folded->upper, "");
}

TEST(JsonReadMatching, JsonNameMayDifferFromFieldName) {
    // The C++ field name is not in the list, so "hate_threatening" is just an unknown member. If
    // it did match, its "no" would win for coming last.
    const auto item = json::Read<Item>(R"({"hate/threatening":"yes","hate_threatening":"no"})");
    ASSERT_TRUE(item) << item.error().message;
    EXPECT_EQ(item->hate_threatening, "yes");
}

// The members after the unknown value show that skipping stops exactly at its end. Stopping too
// early or too late would lose title and count or fail the read.
TEST(JsonReadMatching, UnknownMembersAreSkippedWhateverTheyHold) {
    // Brackets, quotes and comment marks inside strings must not count as structure, while real
    // comments between tokens must be passed over. The decoy object holds names that the record
    // does know, one level too deep to be its members.
    const char* unknown_values[] = {
        "null",
        "true",
        "false",
        "-12.5e-3",
        R"("text")",
        R"('single')",
        R"("brackets } ] { [ and \"quotes\" and \\")",
        R"("/* not a comment */ // nor this")",
        R"({"title":"decoy","inner":{"a":99}})",
        R"([[], {}, [[{"deep":[1, {"x": "]}"}]}]], "title"])",
        R"({ /* comment */ 'a' : [ 1 , 2 ] , b : { } // trailing
           })",
    };
    for (const char* value : unknown_values) {
        const std::string text =
            std::string(R"({"before":1,"extra":)") + value + R"(,"title":"kept","count":3})";
        const auto item = json::Read<Item>(text);
        ASSERT_TRUE(item) << text << ": " << item.error().message;
        EXPECT_EQ(item->title, "kept") << text;
        EXPECT_EQ(item->count, 3) << text;
        // The decoy carries "inner":{"a":99}; finding 99 here would mean that a skipped object had
        // leaked into the record.
        EXPECT_EQ(item->inner.a, 0) << text;
    }
}

// Skipping still checks the grammar, down to number forms and string escapes. Otherwise a broken
// reply would be accepted whenever the broken part was in a member that no field takes.
TEST(JsonReadMatching, UnknownMembersMustStillBeValidJson) {
    for (const char* value : {"[1,]", "{'a' 1}", "\"open", "tru", "[1 2]", "01", R"("\u12G4")",
                              R"("\x")", "\"raw\ncontrol\"", "{\"a\":1,}"}) {
        const std::string text = std::string(R"({"extra":)") + value + R"(,"title":"x"})";
        EXPECT_FALSE(json::Read<Item>(text)) << text;
    }
}

TEST(JsonReadMatching, AbsentMembersKeepTheirDefaults) {
    const auto item = json::Read<Item>(R"({"title":"only"})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->count, 7);
    EXPECT_EQ(item->inner.a, 0);
    EXPECT_TRUE(item->list.empty());

    // Defaults hold inside nested records as well: the object gives only b, so a stays 0.
    const auto inner = json::Read<Item>(R"({"inner":{"b":2}})");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->inner.a, 0);
    EXPECT_EQ(inner->inner.b, 2);
}

// "TITLE" folds to the same field as "title", so the two are duplicates even though their spelling
// differs.
TEST(JsonReadMatching, LastOfDuplicateMembersWinsWhole) {
    const auto item = json::Read<Item>(
        R"({"title":"first","inner":{"a":1,"b":2},"list":[1,2,3],"TITLE":"second",)"
        R"("inner":{"a":3},"list":[4]})");
    ASSERT_TRUE(item) << item.error().message;
    EXPECT_EQ(item->title, "second");
    // The later object replaces the earlier one instead of being merged into it.
    EXPECT_EQ(item->inner.a, 3);
    // The first object set b to 2 and the second does not mention it. Because the nested record
    // starts afresh, b is back at 0.
    EXPECT_EQ(item->inner.b, 0);
    // The same goes for lists: the result is [4], not [1,2,3,4].
    EXPECT_EQ(item->list, std::vector<std::int32_t>{4});
}

// The shape of a chat-completion reply, with members the records leave out.
struct ChatMessage {
    std::string role;
    // Optional, so that a null content is accepted and stays distinct from an empty string.
    std::optional<std::string> content;
};
struct ChatChoice {
    std::int32_t index = 0;
    ChatMessage message;
    std::optional<std::string> finish_reason;
};
struct ChatUsage {
    std::int32_t prompt_tokens = 0;
    std::int32_t completion_tokens = 0;
};
struct ChatReply {
    std::string id;
    std::int64_t created = 0;
    // The outer optional accepts a missing or null list, the inner one a null element within it.
    std::optional<std::vector<std::optional<ChatChoice>>> choices;
    ChatUsage usage;
};

}  // namespace

template <>
struct zarvo::json::Fields<ChatMessage> {
    static constexpr auto list = std::make_tuple(json::member("role", &ChatMessage::role),
                                                 json::member("content", &ChatMessage::content));
};
template <>
struct zarvo::json::Fields<ChatChoice> {
    static constexpr auto list = std::make_tuple(
        json::member("index", &ChatChoice::index), json::member("message", &ChatChoice::message),
        json::member("finish_reason", &ChatChoice::finish_reason));
};
// The reply below also carries a total and a nested details object. They have no entry here, so
// they are skipped.
template <>
struct zarvo::json::Fields<ChatUsage> {
    static constexpr auto list =
        std::make_tuple(json::member("prompt_tokens", &ChatUsage::prompt_tokens),
                        json::member("completion_tokens", &ChatUsage::completion_tokens));
};
template <>
struct zarvo::json::Fields<ChatReply> {
    static constexpr auto list = std::make_tuple(
        json::member("id", &ChatReply::id), json::member("created", &ChatReply::created),
        json::member("choices", &ChatReply::choices), json::member("usage", &ChatReply::usage));
};

namespace {

// Unknown members appear at the top level, in the choice, in the message and in the usage object,
// so records at all depths have to skip what they do not list.
TEST(JsonReadMatching, ReadsAChatCompletionReply) {
    const auto reply = json::Read<ChatReply>(R"({
      "id": "chatcmpl-123",
      "object": "chat.completion",
      "created": 1718000000,
      "model": "some-model",
      "choices": [{
        "index": 0,
        "message": {"role": "assistant", "content": "{\"title\": \"Coffee\"}\n", "refusal": null},
        "logprobs": null,
        "finish_reason": "stop"
      }],
      "usage": {"prompt_tokens": 12, "completion_tokens": 34, "total_tokens": 46,
                "completion_tokens_details": {"reasoning_tokens": 0}},
      "system_fingerprint": "fp_1"
    })");
    ASSERT_TRUE(reply) << reply.error().message;
    EXPECT_EQ(reply->id, "chatcmpl-123");
    EXPECT_EQ(reply->created, 1718000000);
    ASSERT_TRUE(reply->choices);
    ASSERT_EQ(reply->choices->size(), 1u);
    // value() throws if the element was null, so the test fails cleanly instead of reading an
    // empty optional. The reference points into reply, which outlives it.
    const ChatChoice& choice = reply->choices->front().value();
    EXPECT_EQ(choice.message.role, "assistant");
    // The raw literal leaves the backslashes for the JSON reader to decode. The content looks like
    // JSON itself, but it stays plain text and is not parsed further.
    EXPECT_EQ(choice.message.content, "{\"title\": \"Coffee\"}\n");
    EXPECT_EQ(choice.finish_reason, "stop");
    EXPECT_EQ(reply->usage.completion_tokens, 34);
}

}  // namespace
