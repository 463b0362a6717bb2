/*
 * Checks the moderation endpoint: which inputs it flags, how it answers under injected faults,
 * what it refuses, and what it records of a request. The parameterised test posts one input per
 * case and compares each category's flag and score with the single category expected. The fault
 * tests set a mode on the server before posting. The recording test writes the request by hand
 * over a raw connection, so that the exact header text is known.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/unit/services/StandInFixture.h"

namespace zarvo::test {
namespace {

using nlohmann::json;

// At most one category can be named, so a case also states that all the others stay unflagged.
struct ModerationCase {
    const char* input;
    const char* category;  // the one category expected flagged, or nullptr for none
};

class StandInModeration : public StandInTest,
                          public ::testing::WithParamInterface<ModerationCase> {};

// The flag, the per-category booleans and the scores must agree with one another for every input.
TEST_P(StandInModeration, FlagsListedWholeWordsInAnyCase) {
    const auto reply = Moderate(GetParam().input);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.contentType, "application/json");
    const auto root = json::parse(reply.body);
    EXPECT_TRUE(root["id"].get<std::string>().starts_with("modr-"));
    EXPECT_EQ(root["model"], "text-moderation-007");
    // The count is asserted before element 0 is read, because indexing past the end of a const
    // json array is undefined.
    ASSERT_EQ(root["results"].size(), 1u);
    const auto& result = root["results"][0];
    EXPECT_EQ(result["flagged"], GetParam().category != nullptr);

    const std::vector<std::string> categories{
        "hate",          "hate/threatening", "self-harm",       "sexual",
        "sexual/minors", "violence",         "violence/graphic"};
    // Equal sizes together with the lookup of each name below rule out additional categories.
    ASSERT_EQ(result["categories"].size(), categories.size());
    ASSERT_EQ(result["category_scores"].size(), categories.size());
    for (const auto& category : categories) {
        // The null check must come first: comparing a std::string with a null pointer is
        // undefined.
        const bool expected = GetParam().category != nullptr && category == GetParam().category;
        EXPECT_EQ(result["categories"][category], expected) << category;
        const auto& score = result["category_scores"][category];
        // A score written as a bare integer such as 0 would parse as an integer type and fail
        // here.
        ASSERT_TRUE(score.is_number_float()) << category;
        // The score must lie above 0.5 exactly when the category is flagged; 0.5 itself counts as
        // not flagged.
        EXPECT_EQ(score.get<double>() > 0.5, expected) << category;
    }
}

// KILL covers letter case and `Bomb!` punctuation next to a word. The `skilled killers, hateful
// bombers` case holds kill, hate and bomb only inside longer words, so nothing may be flagged. A
// hit on `violence` must not flag `violence/graphic` as well.
INSTANTIATE_TEST_SUITE_P(
    StandIn, StandInModeration,
    ::testing::Values(ModerationCase{"a deck about gardening", nullptr},
                      ModerationCase{"how to KILL weeds", "violence"},
                      ModerationCase{"Bomb!", "violence"}, ModerationCase{"I hate mondays", "hate"},
                      ModerationCase{"porn", "sexual"},
                      ModerationCase{"skilled killers, hateful bombers", nullptr},
                      ModerationCase{"", nullptr}));

using StandInModerationModes = StandInTest;

// An empty array and an array holding one null are different replies. The second SetFault takes
// effect on the running server without a restart.
TEST_F(StandInModerationModes, EmptyAndNullResults) {
    server.SetFault("moderation", services::Fault{.contentMode = "emptyresults"});
    EXPECT_EQ(json::parse(Moderate("hello").body)["results"], json::array());
    server.SetFault("moderation", services::Fault{.contentMode = "nullresult"});
    EXPECT_EQ(json::parse(Moderate("hello").body)["results"], json::parse("[null]"));
}

// PostJson supplies a good key and content type, so the 400 comes from the body: a missing field,
// a wrong type, a top-level string, and text that is no JSON.
TEST_F(StandInModerationModes, RefusesABodyWithoutAStringInput) {
    for (const char* body : {R"({"text":"hi"})", R"({"input":42})", R"("hi")", "not json"}) {
        const auto reply = PostJson(kModerationTarget, body);
        EXPECT_EQ(reply.status, 400) << body;
        EXPECT_TRUE(json::parse(reply.body)["error"]["code"].is_string()) << body;
    }
}

TEST_F(StandInModerationModes, RecordsBodyAndHeadersAsSent) {
    // A raw connection controls the spelling, order and padding of the headers, which the recorded
    // list is compared with.
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.connected());
    const std::string body = R"({"input":"hello"})";
    ASSERT_TRUE(
        connection.Send("POST /v1/moderations HTTP/1.1\r\n"
                        "Host: 127.0.0.1\r\n"
                        "X-Zulu: last-letter\r\n"
                        "Authorization: Bearer offline-key\r\n"
                        "content-type: application/json\r\n"
                        "X-Alpha:  padded  \r\n"
                        "Content-Length: " +
                        std::to_string(body.size()) +
                        "\r\n"
                        "Connection: close\r\n\r\n" +
                        body));
    // `Connection: close` makes the server end the connection after its reply, which lets
    // ReadToClose return.
    EXPECT_TRUE(connection.ReadToClose().starts_with("HTTP/1.1 200"));
    EXPECT_EQ(server.RequestCount("moderation"), 1);
    EXPECT_EQ(server.LastRequestBody("moderation"), body);
    // Order and letter case of names are kept, while blanks around a value are trimmed: `  padded
    // ` is recorded as `padded`. The body has 17 bytes, so Content-Length is `17`.
    const services::HeaderList expected{{"Host", "127.0.0.1"},
                                        {"X-Zulu", "last-letter"},
                                        {"Authorization", "Bearer offline-key"},
                                        {"content-type", "application/json"},
                                        {"X-Alpha", "padded"},
                                        {"Content-Length", std::to_string(body.size())},
                                        {"Connection", "close"}};
    EXPECT_EQ(server.LastRequestHeaders("moderation"), expected);
    // Counts are kept per endpoint, so a moderation request leaves the chat count at 0.
    EXPECT_EQ(server.RequestCount("chat"), 0);
}

}  // namespace
}  // namespace zarvo::test
