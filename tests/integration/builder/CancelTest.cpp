// Cancelling at each point of the generation over the real web stack: what is out is abandoned,
// nothing more is asked of the services, and the builder is back at an empty keyword page.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/integration/builder/LiveBuilder.h"

namespace zarvo::test {
namespace {

struct CancelCase {
    const char* name;
    std::string fault;  // empty for none
    std::function<bool(LiveBuilder&)> due;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class CancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelTest, AbandonsTheGenerationAndResetsTheDeck) {
    const CancelCase& c = GetParam();
    LiveBuilder live;
    ASSERT_TRUE(live.configured());
    if (!c.fault.empty()) {
        ASSERT_TRUE(live.SetFault(c.fault));
    }
    live.Make("Solar energy");
    ASSERT_TRUE(live.RunUntil([&] { return c.due(live); }));
    ASSERT_TRUE(live.Shown("CancelButton"));

    live.PressCancel();
    const int moderation = live.server.RequestCount("moderation");
    const int chat = live.server.RequestCount("chat");
    const int image = live.server.RequestCount("image");
    live.app->engine().Frame();
    EXPECT_EQ(live.app->web().active(), 0u);

    // A held reply now goes out to nobody; well past every pause and watch nothing more is asked.
    live.server.ClearFaults();
    ASSERT_TRUE(live.Pass(90, 0.5));
    EXPECT_EQ(live.server.RequestCount("moderation"), moderation);
    EXPECT_EQ(live.server.RequestCount("chat"), chat);
    EXPECT_EQ(live.server.RequestCount("image"), image);

    const auto& b = live.builder();
    EXPECT_TRUE(b.SlideContents.empty());
    EXPECT_TRUE(b.SlideTitles.empty());
    EXPECT_TRUE(b.Images.empty());
    EXPECT_TRUE(b.videoContents.empty());
    EXPECT_TRUE(b.SubtitleBoxes.empty());
    EXPECT_TRUE(live.Shown("KeywordsPage"));
    EXPECT_FALSE(live.Shown("MainPage"));
    EXPECT_FALSE(live.Shown("LoadingPanel"));
    EXPECT_FALSE(live.Shown("CancelButton"));
    EXPECT_EQ(live.notification().Description, "");  // the chat step's watch went with it
}

INSTANTIATE_TEST_SUITE_P(
    Builder, CancelTest,
    ::testing::Values(
        CancelCase{"WhileModerationIsOut", "moderation=noreply",
                   [](LiveBuilder& l) { return l.server.RequestCount("moderation") == 1; }},
        CancelCase{"WhileChatIsOut", "chat=noreply",
                   [](LiveBuilder& l) { return l.server.RequestCount("chat") == 1; }},
        CancelCase{"WhileAPictureIsOut", "image=noreply",
                   [](LiveBuilder& l) { return l.server.RequestCount("image") == 1; }},
        // Two pictures in, during the pause before the third is asked for.
        CancelCase{"BetweenPictures", "",
                   [](LiveBuilder& l) { return l.builder().Images.size() == 3; }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvo::test
