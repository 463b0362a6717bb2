#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "services/ChatCompletion.h"
#include "services/DeckMaker.h"
#include "tests/unit/services/StandInFixture.h"

namespace zarvo::test {
namespace {

using nlohmann::json;

// The lambda takes an unsigned char because tolower is undefined for negative values, which a
// plain char can hold in non-ASCII text.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Counts runs of non-whitespace, so repeated spaces and line ends add nothing: "a  b\n" gives 2.
// The empty braces stand for the end-of-stream iterator.
int WordCount(const std::string& text) {
    std::istringstream words(text);
    return static_cast<int>(std::distance(std::istream_iterator<std::string>(words), {}));
}

// The message content of a chat reply, checked to have the real service's shape.
std::string ContentOf(const ClientReply& reply) {
    // The checks here are EXPECT, since ASSERT can only be used in functions returning void. Where
    // going on makes no sense, the function records a failure and returns an empty string.
    EXPECT_EQ(reply.status, 200) << reply.body;
    // The false turns parse exceptions off, so bad JSON comes back as a discarded value that can
    // be reported along with the body.
    const auto root = json::parse(reply.body, nullptr, false);
    if (root.is_discarded()) {
        ADD_FAILURE() << "not JSON: " << reply.body;
        return {};
    }
    EXPECT_TRUE(root["id"].get<std::string>().starts_with("chatcmpl-"));
    EXPECT_EQ(root["object"], "chat.completion");
    EXPECT_TRUE(root["created"].is_number_integer());
    EXPECT_EQ(root["model"], "gpt-3.5-turbo-0125");
    EXPECT_TRUE(root["system_fingerprint"].is_null());
    const auto& usage = root["usage"];
    EXPECT_EQ(usage["total_tokens"],
              usage["prompt_tokens"].get<int>() + usage["completion_tokens"].get<int>());
    // Returning here keeps the code below from reading a first choice that does not exist.
    if (root["choices"].size() != 1) {
        ADD_FAILURE() << "expected one choice: " << reply.body;
        return {};
    }
    const auto& choice = root["choices"][0];
    EXPECT_EQ(choice["index"], 0);
    EXPECT_EQ(choice["finish_reason"], "stop");
    EXPECT_TRUE(choice["logprobs"].is_null());
    EXPECT_EQ(choice["message"]["role"], "assistant");
    return choice["message"]["content"].get<std::string>();
}

using StandInChat = StandInTest;

TEST_F(StandInChat, AnswersTheAppPromptWithAFiveSlideDeckAboutTheTopic) {
    const std::string topic = "Deep Sea Creatures";
    // The second parse: the envelope was JSON, and its content field is a string holding JSON of
    // its own.
    const auto deck = json::parse(ContentOf(Chat(topic)), nullptr, false);
    ASSERT_TRUE(deck.is_object());
    EXPECT_NE(Lower(deck["title"].get<std::string>()).find(Lower(topic)), std::string::npos)
        << deck["title"];
    ASSERT_EQ(deck["slides"].size(), 5u);
    for (const auto& slide : deck["slides"]) {
        EXPECT_FALSE(slide["title"].get<std::string>().empty());
        const auto& points = slide["content"];
        EXPECT_GE(points.size(), 3u);
        EXPECT_LE(points.size(), 5u);
        for (const auto& point : points) {
            const auto text = point.get<std::string>();
            // Both sides are lowered, so a point may write the topic with other capitals than the
            // prompt did.
            EXPECT_NE(Lower(text).find(Lower(topic)), std::string::npos) << text;
            EXPECT_LE(WordCount(text), 20) << text;
        }
    }
    EXPECT_EQ(server.RequestCount("chat"), 1);
    // The server must have recorded the body exactly as it was sent, compared as text and not as
    // parsed JSON.
    EXPECT_EQ(server.LastRequestBody("chat"), ChatBody(AppPrompt(topic)));
}

TEST_F(StandInChat, TakesTheTopicFromTheLastUserMessage) {
    // Two decoys come before the real topic: a quoted word in the system message and an earlier
    // user prompt about volcanoes. Taking the first message, or the first user message, would
    // fail.
    const json body = {{"model", "gpt-3.5-turbo"},
                       {"messages",
                        {{{"role", "system"}, {"content", "You write \"slides\"."}},
                         {{"role", "user"}, {"content", AppPrompt("volcanoes")}},
                         {{"role", "assistant"}, {"content", "{}"}},
                         {{"role", "user"}, {"content", AppPrompt("honey bees")}}}}};
    const auto content = ContentOf(PostJson(kChatTarget, body.dump()));
    EXPECT_NE(content.find("honey bees"), std::string::npos);
    EXPECT_EQ(content.find("volcanoes"), std::string::npos);
}

TEST(StandInTopic, IsTheFirstQuotedTextElseTheWholePrompt) {
    EXPECT_EQ(services::TopicFromPrompt(AppPrompt("solar power")), "solar power");
    // With several quoted parts the first one wins.
    EXPECT_EQ(services::TopicFromPrompt(R"(about "first" and "second")"), "first");
    EXPECT_EQ(services::TopicFromPrompt("  medieval castles \n"), "medieval castles");
    // Without a closing quote, or with nothing between the quotes, no quoted topic exists, and the
    // whole prompt is used with its quotes left in.
    EXPECT_EQ(services::TopicFromPrompt(R"(an "unclosed quote)"), R"(an "unclosed quote)");
    EXPECT_EQ(services::TopicFromPrompt(R"(empty "" quotes)"), R"(empty "" quotes)");
    // A blank prompt must still give some topic, so that callers never get an empty one.
    EXPECT_FALSE(services::TopicFromPrompt("   ").empty());
}

TEST(StandInDeck, IsTheSameForOneTopicAndVariesAcrossTopics) {
    EXPECT_EQ(services::MakeDeck("glaciers"), services::MakeDeck("glaciers"));
    // A set of title lists counts distinct outlines. More than 3 from six topics leaves room for a
    // few topics to share one.
    std::set<std::vector<std::string>> outlines;
    for (const char* topic :
         {"glaciers", "jazz", "origami", "black holes", "bread baking", "chess"}) {
        std::vector<std::string> titles;
        for (const auto& slide : services::MakeDeck(topic).slides) titles.push_back(slide.title);
        outlines.insert(titles);
    }
    EXPECT_GT(outlines.size(), 3u);
}

TEST(StandInDeck, KeepsPointsShortForLongTopics) {
    // The topic alone is ten words, half of the 20 that a point may have. Only its first five
    // words are looked for below, so a point may shorten the topic but not drop its beginning.
    const auto deck =
        services::MakeDeck("the long and winding history of european maritime trade routes");
    for (const auto& slide : deck.slides) {
        for (const auto& point : slide.points) {
            EXPECT_LE(WordCount(point), 20) << point;
            EXPECT_NE(Lower(point).find("the long and winding history"), std::string::npos)
                << point;
        }
    }
}

TEST(StandInDeck, TakesAnyNumberOfSlidesAndKeepsTheDefaultDeck) {
    const auto usual = services::MakeDeck("glaciers");
    // Passing the default count explicitly must give the same deck as leaving it out.
    EXPECT_EQ(services::MakeDeck("glaciers", services::kDeckSlides), usual);
    for (int slides : {1, 2, 5, 12, 49}) {
        const auto deck = services::MakeDeck("glaciers", slides);
        ASSERT_EQ(deck.slides.size(), static_cast<std::size_t>(slides));
        // The opening slide may not depend on the count, even for a deck of one slide.
        EXPECT_EQ(deck.slides.front(), usual.slides.front()) << slides;
        for (const auto& slide : deck.slides) EXPECT_GE(slide.points.size(), 3u) << slides;
    }
}

// Pairs a content mode with its check. The check is a plain function pointer, so the lambdas in
// the table cannot capture anything; returning void lets them use ASSERT.
struct ModeCase {
    const char* mode;
    // Checks the message content of the reply.
    void (*check)(const std::string& content);
};

json ParseOrFail(const std::string& text) {
    auto parsed = json::parse(text, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << text;
    return parsed;
}

const ModeCase kModeCases[] = {
    {"fenced",
     [](const std::string& content) {
         ASSERT_TRUE(content.starts_with("```json\n")) << content;
         ASSERT_TRUE(content.ends_with("\n```")) << content;
         // The opening fence with its line end is 8 characters and the closing one with its line
         // end is 4. Starting at 8 and taking 12 less than the full size leaves just the JSON
         // between them.
         EXPECT_EQ(ParseOrFail(content.substr(8, content.size() - 12))["slides"].size(), 5u);
     }},
    {"sentence",
     [](const std::string& content) {
         const std::string lead = "Here is your presentation: ";
         ASSERT_TRUE(content.starts_with(lead)) << content;
         EXPECT_EQ(ParseOrFail(content.substr(lead.size()))["slides"].size(), 5u);
     }},
    {"lenient",
     [](const std::string& content) {
         // The content must fail a strict parse and also show each irregularity: both comment
         // styles, single quotes and keys in unusual case. No double quote may remain at all.
         EXPECT_TRUE(json::parse(content, nullptr, false).is_discarded())
             << "must not be strict JSON";
         for (const char* part : {"/*", "//", "'Title': '", "'SLIDES': [", "'Content': [\n"}) {
             EXPECT_NE(content.find(part), std::string::npos) << part << " in " << content;
         }
         EXPECT_EQ(content.find('"'), std::string::npos) << content;
     }},
    {"emptypoints",
     [](const std::string& content) {
         const auto slides = ParseOrFail(content)["slides"];
         ASSERT_EQ(slides.size(), 5u);
         // Exactly one of the five slides loses its points; the others must keep theirs.
         const auto empty = std::count_if(slides.begin(), slides.end(), [](const json& slide) {
             return slide["content"].empty();
         });
         EXPECT_EQ(empty, 1);
     }},
    {"noslides",
     [](const std::string& content) {
         const auto deck = ParseOrFail(content);
         EXPECT_TRUE(deck["title"].is_string());
         // The key must be present with an empty array, which is a different case from a missing
         // key.
         EXPECT_EQ(deck["slides"], json::array());
     }},
    {"emptycontent", [](const std::string& content) { EXPECT_EQ(content, ""); }},
};

class StandInChatModes : public StandInTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StandInChatModes, ShapeTheMessageContent) {
    server.SetFault("chat", services::Fault{.contentMode = GetParam().mode});
    // ContentOf still demands a well-formed envelope, so a mode may change only the message
    // content.
    GetParam().check(ContentOf(Chat("tide pools")));
}

// The mode doubles as the test's name, so modes must be unique and free of characters that
// GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(StandIn, StandInChatModes, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.mode); });

// Kept apart from the mode table because ContentOf reports a failure unless there is exactly one
// choice.
TEST_F(StandInChat, NoChoicesModeLeavesTheChoicesEmpty) {
    server.SetFault("chat", services::Fault{.contentMode = "nochoices"});
    const auto reply = Chat("tide pools");
    ASSERT_EQ(reply.status, 200);
    const auto root = json::parse(reply.body);
    EXPECT_EQ(root["choices"], json::array());
    EXPECT_EQ(root["object"], "chat.completion");
}

struct BadBody {
    const char* name;
    std::string body;
    int status;
    const char* code;
};

class StandInChatRefusals : public StandInTest, public ::testing::WithParamInterface<BadBody> {};

// A refusal must carry both the HTTP status and a machine-readable code, while the message only
// has to be a string.
TEST_P(StandInChatRefusals, AnswerWithTheErrorEnvelope) {
    const auto reply = PostJson(kChatTarget, GetParam().body);
    EXPECT_EQ(reply.status, GetParam().status) << reply.body;
    const auto error = json::parse(reply.body)["error"];
    EXPECT_EQ(error["code"], GetParam().code);
    EXPECT_TRUE(error["message"].is_string());
}

// Each body breaks one thing. An unknown model is the one case answered with 404. A message
// lacking its role counts as invalid_type, whereas a missing top-level model or messages field is
// missing_required_parameter.
INSTANTIATE_TEST_SUITE_P(
    StandIn, StandInChatRefusals,
    ::testing::Values(
        BadBody{"NotJson", "{\"model\":", 400, "invalid_json"},
        BadBody{"NotAnObject", "[1,2]", 400, "invalid_json"},
        BadBody{"NoModel", R"({"messages":[{"role":"user","content":"x"}]})", 400,
                "missing_required_parameter"},
        BadBody{"OtherModel", R"({"model":"gpt-9","messages":[{"role":"user","content":"x"}]})",
                404, "model_not_found"},
        BadBody{"NoMessages", R"({"model":"gpt-3.5-turbo"})", 400, "missing_required_parameter"},
        BadBody{"EmptyMessages", R"({"model":"gpt-3.5-turbo","messages":[]})", 400, "empty_array"},
        BadBody{"MessageNotObject", R"({"model":"gpt-3.5-turbo","messages":["hi"]})", 400,
                "invalid_type"},
        BadBody{"ContentNotString",
                R"({"model":"gpt-3.5-turbo","messages":[{"role":"user","content":3}]})", 400,
                "invalid_type"},
        BadBody{"NoRole", R"({"model":"gpt-3.5-turbo","messages":[{"content":"x"}]})", 400,
                "invalid_type"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvo::test
