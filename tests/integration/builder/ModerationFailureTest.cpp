// Every way the moderation step fails, over the real web stack: the user is told why, the
// generation goes no further, and the keywords stay for another try.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/integration/builder/BuilderTexts.h"
#include "tests/integration/builder/LiveBuilder.h"

namespace zarvo::test {
namespace {

// Drives the builder screen through a failing moderation step, one table row per kind of failure,
// and checks both what the user is shown and what the services received. A row turns into options
// and at most one fault before the make button is pressed; frames then run until the notification
// opens. After that the clock is moved on, so that a late retry or a chat request would show up in
// the request counts. A separate test provokes a refusal with a recognisable key and searches the
// captured log for it.
struct ModerationCase {
    const char* name;
    std::string fault;  // empty for none
    // Left empty by `{}` in the table, so the app gets the key the service expects. A value here
    // differs from that key, and the moderation request is answered with 401.
    std::optional<std::string> handedOutKey;
    std::string keywords;
    std::string description;
    bool descriptionIsPrefix = false;  // the curl detail after it varies
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const ModerationCase& c, std::ostream* os) {
    *os << c.name;
}

class ModerationFailureTest : public ::testing::TestWithParam<ModerationCase> {};

TEST_P(ModerationFailureTest, TellsWhyAndStopsBeforeTheChat) {
    const ModerationCase& c = GetParam();
    LiveOptions options;
    options.handedOutKey = c.handedOutKey;
    LiveBuilder live(options);
    ASSERT_TRUE(live.configured());
    // The fault has to be in place before Make, since the moderation request goes out during the
    // frames that follow it.
    if (!c.fault.empty()) {
        ASSERT_TRUE(live.SetFault(c.fault));
    }

    live.Make(c.keywords);
    ASSERT_TRUE(live.RunUntil([&] { return live.notification().isOn(); }));

    EXPECT_EQ(live.notification().Title, "Error");
    if (c.descriptionIsPrefix)
        EXPECT_TRUE(live.notification().Description.starts_with(c.description))
            << live.notification().Description;
    else
        EXPECT_EQ(live.notification().Description, c.description);
    EXPECT_FALSE(live.Shown("LoadingPanel"));
    EXPECT_FALSE(live.Shown("CancelButton"));
    EXPECT_TRUE(live.Shown("KeywordsPage"));
    EXPECT_EQ(live.builder().KeywordsField->text(), c.keywords);
    EXPECT_TRUE(live.builder().MakeVidBtn->interactable);

    // Past the chat step's watch: nothing more happens, and nothing more is said.
    const std::string told = live.notification().Description;
    // 80 frames of half a second. Pass moves the clock even while a transfer is out, so a request
    // sent late could not hold time still and hide.
    ASSERT_TRUE(live.Pass(40, 0.5));
    EXPECT_EQ(live.notification().Description, told);
    // Exactly one request: a failed moderation call is not repeated, not even after 429 or 500.
    EXPECT_EQ(live.server.RequestCount("moderation"), 1);
    EXPECT_EQ(live.server.RequestCount("chat"), 0);
    EXPECT_EQ(live.server.RequestCount("image"), 0);
    EXPECT_TRUE(live.builder().SlideContents.empty());
    EXPECT_FALSE(live.Shown("MainPage"));
}

INSTANTIATE_TEST_SUITE_P(
    Builder, ModerationFailureTest,
    ::testing::Values(
        ModerationCase{"RefusedKey", "", "not-the-service-key", "Solar energy",
                       "HTTP/1.1 401 Unauthorized"},
        ModerationCase{"RateLimited",
                       "moderation=status:429",
                       {},
                       "Solar energy",
                       "HTTP/1.1 429 Too Many Requests"},
        ModerationCase{"ServerError",
                       "moderation=status:500",
                       {},
                       "Solar energy",
                       "HTTP/1.1 500 Internal Server Error"},
        ModerationCase{"CutShort",
                       "moderation=truncate",
                       {},
                       "Solar energy",
                       "Data processing error, see Download Handler error: ",
                       true},
        ModerationCase{"NotJson", "moderation=garbage", {}, "Solar energy", texts::kNotChecked},
        ModerationCase{
            "NoResults", "moderation=mode:emptyresults", {}, "Solar energy", texts::kNotChecked},
        ModerationCase{
            "NullResult", "moderation=mode:nullresult", {}, "Solar energy", texts::kNotChecked},
        ModerationCase{"Flagged", "", {}, "How to build a Bomb", texts::kNotAllowed}),
    [](const ::testing::TestParamInfo<ModerationCase>& info) {
        // The row's name becomes the end of the test's name, as in
        // Builder/ModerationFailureTest.TellsWhyAndStopsBeforeTheChat/RefusedKey, so names must be
        // unique and hold no spaces or dashes.
        return std::string(info.param.name);
    });

// The refused key is the one the remote configuration handed out; neither it nor the header
// that carries it may reach the log.
TEST(BuilderModeration, RefusedKeyIsNeverLogged) {
    const std::string key = "sk-handed-out-4f2a9c";
    LiveOptions options;
    options.handedOutKey = key;
    LiveBuilder live(options);
    ASSERT_TRUE(live.configured());
    live.Make("Solar energy");
    ASSERT_TRUE(live.RunUntil([&] { return live.notification().isOn(); }));

    const auto headers = live.server.LastRequestHeaders("moderation");
    std::string authorization;
    for (const auto& [name, value] : headers)
        if (name == "Authorization") authorization = value;
    // Shows that the key really was sent. Otherwise the search of the log below would pass just as
    // well for a run that never used it; a missing header leaves the string empty and fails here.
    EXPECT_EQ(authorization, "Bearer " + key);
    for (const auto& line : live.log.texts()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find("Bearer"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace zarvo::test
