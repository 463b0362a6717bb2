// The picture step over the real web stack: three attempts per picture, a body that is no
// picture, and a picture request the app gives up on after 60 seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/integration/builder/BuilderTexts.h"
#include "tests/integration/builder/LiveBuilder.h"

namespace zarvo::test {
namespace {

const std::string kPictureFailure = "Pollinations";

TEST(BuilderPictures, ThreeFailedAttemptsEndTheGeneration) {
    LiveBuilder live;
    ASSERT_TRUE(live.configured());
    ASSERT_TRUE(live.SetFault("image=status:500"));
    live.Make("Solar energy");
    ASSERT_TRUE(live.RunUntil([&] { return live.notification().isOn(); }));

    EXPECT_EQ(
        live.ErrorLines(kPictureFailure),
        (std::vector<std::string>{"Failed to get image from Pollinations. Attempt 1/3",
                                  "Failed to get image from Pollinations. Attempt 2/3",
                                  "Failed to get image from Pollinations. Attempt 3/3",
                                  "All retry attempts failed to get image from Pollinations."}));
    EXPECT_EQ(live.notification().Title, "Error");
    EXPECT_EQ(live.notification().Description, texts::kNoPicture);
    EXPECT_FALSE(live.Shown("LoadingPanel"));
    EXPECT_FALSE(live.Shown("CancelButton"));

    ASSERT_TRUE(live.Pass(120, 0.5));
    EXPECT_EQ(live.server.RequestCount("image"), 3);  // the other slides are not tried
    EXPECT_FALSE(live.Shown("MainPage"));
    EXPECT_EQ(live.notification().Description, texts::kNoPicture);
}

TEST(BuilderPictures, ABodyThatIsNoPictureStillCounts) {
    LiveBuilder live;
    ASSERT_TRUE(live.configured());
    ASSERT_TRUE(live.SetFault("image=garbage"));
    live.Make("Solar energy");
    ASSERT_TRUE(live.RunUntil([&] { return live.Shown("MainPage"); }));

    EXPECT_EQ(live.server.RequestCount("image"), 5);
    EXPECT_EQ(live.builder().Images.size(), 6u);
    EXPECT_TRUE(live.ErrorLines(kPictureFailure).empty());
    EXPECT_EQ(live.notification().Description, "");
}

TEST(BuilderPictures, ARequestUnansweredFor60SecondsIsAFailedAttempt) {
    LiveBuilder live;
    ASSERT_TRUE(live.configured());
    ASSERT_TRUE(live.SetFault("image=noreply"));
    live.Make("Solar energy");
    ASSERT_TRUE(live.RunUntil([&] { return live.server.RequestCount("image") == 1; }));
    const double sent = live.app->engine().timeSeconds();

    ASSERT_TRUE(live.Pass(sent + 59.8 - live.now(), 0.5));
    EXPECT_TRUE(live.ErrorLines(kPictureFailure).empty());
    ASSERT_TRUE(live.Pass(0.4, 0.1));
    EXPECT_EQ(live.ErrorLines(kPictureFailure),
              std::vector<std::string>{"Failed to get image from Pollinations. Attempt 1/3"});
    // The app ended the transfer itself: nothing is left out during the pause before the retry.
    EXPECT_EQ(live.app->web().active(), 0u);

    live.ClearFault("image");
    ASSERT_TRUE(live.RunUntil([&] { return live.Shown("MainPage"); }));
    EXPECT_EQ(live.server.RequestCount("image"), 6);
    EXPECT_EQ(live.builder().Images.size(), 6u);
    EXPECT_EQ(live.ErrorLines(kPictureFailure).size(), 1u);
    EXPECT_EQ(live.notification().Description, "");
}

}  // namespace
}  // namespace zarvo::test

namespace zarvo::test {
namespace {

// Pressing make again after a failed picture must not build on the failed try's deck (its texts,
// records and stale pictures would come first).
TEST(BuilderPictures, ATryAfterAFailedPictureStartsFromAnEmptyDeck) {
    LiveBuilder live;
    ASSERT_TRUE(live.configured());
    ASSERT_TRUE(live.SetFault("image=status:500"));
    live.Make("Solar energy");
    ASSERT_TRUE(live.RunUntil([&] { return live.notification().isOn(); }));
    ASSERT_TRUE(live.Pass(5, 0.5));

    live.ClearFault("image");
    live.Make("Wind power");
    ASSERT_TRUE(live.RunUntil([&] { return live.Shown("MainPage"); }));
    EXPECT_EQ(live.builder().SlideContents.size(), 6u);
    EXPECT_EQ(live.builder().videoContents.size(), 6u);
    EXPECT_EQ(live.server.RequestCount("image"), 3 + 5);
}

}  // namespace
}  // namespace zarvo::test
