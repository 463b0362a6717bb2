// The chat step over the real web stack: replies it cannot use, the 30-second watch, a reply it
// reads though it is loosely written, and a reply that comes after the watch has spoken.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/integration/builder/BuilderTexts.h"
#include "tests/integration/builder/LiveBuilder.h"

namespace zarvo::test {
namespace {

// Has to match the builder's loading text exactly, since StartChat recognises the step by it.
constexpr const char* kWriting = "Writing Content...";

// Makes a presentation and runs until the chat step has begun; returns its start in app seconds.
double StartChat(LiveBuilder& live, const std::string& keywords) {
    live.Make(keywords);
    const bool begun =
        live.RunUntil([&] { return live.builder().LoadingStatus->text() == kWriting; });
    EXPECT_TRUE(begun);
    return live.app->engine().timeSeconds();
}

class ChatFailureTest : public ::testing::TestWithParam<const char*> {};

// The parameter is a fault on the chat call. The builder reports the failure straight away, yet
// the watch keeps running and replaces that message with its own thirty seconds after the step
// began.
TEST_P(ChatFailureTest, TellsAtOnceThenTheWatchSpeaksAtThirtySeconds) {
    LiveBuilder live;
    ASSERT_TRUE(live.configured());
    ASSERT_TRUE(live.SetFault(GetParam()));
    const double began = StartChat(live, "Solar energy");

    ASSERT_TRUE(live.RunUntil([&] { return live.notification().isOn(); }));
    EXPECT_EQ(live.notification().Title, "Error");
    EXPECT_EQ(live.notification().Description, texts::kNotWritten);
    EXPECT_FALSE(live.Shown("LoadingPanel"));
    EXPECT_FALSE(live.Shown("CancelButton"));
    EXPECT_TRUE(live.builder().Content.empty());
    // A failed chat call is not tried again.
    EXPECT_EQ(live.server.RequestCount("chat"), 1);

    // Pass takes a duration, so the time already used is subtracted: if the failure showed 0.3 s
    // into the step, 29.5 s remain. The next Pass goes from 29.8 to 30.2 in steps of 0.1 and so
    // crosses the mark.
    ASSERT_TRUE(live.Pass(began + 29.8 - live.now(), 0.2));
    EXPECT_EQ(live.notification().Description, texts::kNotWritten);
    ASSERT_TRUE(live.Pass(0.4, 0.1));
    EXPECT_TRUE(live.notification().isOn());
    EXPECT_EQ(live.notification().Title, "Error");
    EXPECT_EQ(live.notification().Description, texts::kWatch);

    // Another thirty seconds show that neither message leads to a new chat request or to any
    // picture.
    ASSERT_TRUE(live.Pass(30, 0.5));
    EXPECT_EQ(live.server.RequestCount("chat"), 1);
    EXPECT_EQ(live.server.RequestCount("image"), 0);
    EXPECT_TRUE(live.builder().SlideContents.empty());
    EXPECT_FALSE(live.Shown("MainPage"));
    EXPECT_FALSE(live.Shown("LoadingPanel"));
    EXPECT_TRUE(live.Shown("KeywordsPage"));
}

INSTANTIATE_TEST_SUITE_P(Builder, ChatFailureTest,
                         ::testing::Values("chat=status:401", "chat=status:429", "chat=status:500",
                                           "chat=garbage", "chat=truncate", "chat=mode:fenced",
                                           "chat=mode:sentence", "chat=mode:nochoices",
                                           "chat=mode:emptycontent"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* p = info.param + 5; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(BuilderChat, ReadsALooselyWrittenDeck) {
    LiveBuilder live;
    ASSERT_TRUE(live.configured());
    ASSERT_TRUE(live.SetFault("chat=mode:lenient"));
    live.Make("Solar energy");
    ASSERT_TRUE(live.RunUntil([&] { return live.Shown("MainPage"); }));

    const auto& b = live.builder();
    EXPECT_EQ(b.SlideContents.size(), 6u);
    ASSERT_EQ(b.SlideTitles.size(), 5u);
    for (const auto& title : b.SlideTitles) EXPECT_FALSE(title.empty());
    for (std::size_t i = 1; i < b.SlideContents.size(); ++i)
        EXPECT_GT(b.SlideContents[i].size(), 1u);
    EXPECT_FALSE(b.videoContents.front().Title.empty());
    EXPECT_EQ(live.server.RequestCount("image"), 5);
    EXPECT_EQ(live.notification().Description, "");
}

TEST(BuilderChat, AReplyLaterThanTheWatchStillBuildsTheDeck) {
    LiveBuilder live;
    ASSERT_TRUE(live.configured());
    ASSERT_TRUE(live.SetFault("chat=noreply"));
    const double began = StartChat(live, "Solar energy");
    // The request has to reach the server before time is moved, so that it is the reply that is
    // late.
    ASSERT_TRUE(live.RunUntil([&] { return live.server.RequestCount("chat") == 1; }));

    // Pass moves the clock even while a request is out. RunUntil would hold it still and never
    // reach the watch.
    ASSERT_TRUE(live.Pass(began + 30.2 - live.now(), 0.5));
    EXPECT_TRUE(live.notification().isOn());
    EXPECT_EQ(live.notification().Description, texts::kWatch);
    EXPECT_FALSE(live.Shown("LoadingPanel"));
    EXPECT_FALSE(live.Shown("CancelButton"));

    // Lifting the fault releases the held reply, and the builder carries on from it although the
    // watch has already hidden the loading panel.
    live.ClearFault("chat");
    ASSERT_TRUE(live.RunUntil([&] { return live.builder().SlideContents.size() == 6; }));
    ASSERT_TRUE(live.RunUntil([&] { return live.Shown("MainPage"); }));
    EXPECT_EQ(live.server.RequestCount("image"), 5);
    EXPECT_EQ(live.builder().Images.size(), 6u);
    EXPECT_EQ(live.builder().videoContents.size(), 6u);
    EXPECT_FALSE(live.Shown("KeywordsPage"));
    EXPECT_EQ(live.notification().Description, texts::kWatch);  // nothing else went wrong
}

}  // namespace
}  // namespace zarvo::test
