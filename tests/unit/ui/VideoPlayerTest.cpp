/*
 * Checks that a new video player brings its own opaque black 640 by 360 target, and that play,
 * pause and stop leave the expected state.
 */
#include <gtest/gtest.h>

#include "platform/video/VideoPlayer.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::video {
namespace {

using UiVideoPlayer = ui::test::UiFixture;

TEST_F(UiVideoPlayer, OwnsABlackTargetAndKeepsItsPlayState) {
    auto& root = engine.CreateRoot("preview");
    auto& player = root.AddChild("video").AddComponent<VideoPlayer>();
    ASSERT_TRUE(player.targetTexture);
    EXPECT_EQ(player.targetTexture->width, 640);
    EXPECT_EQ(player.targetTexture->height, 360);
    // Samples the first pixel only: colour 0 with alpha 255.
    EXPECT_EQ(player.targetTexture->rgba[0], 0);
    EXPECT_EQ(player.targetTexture->rgba[3], 255);
    EXPECT_NE(player.targetTexture, VideoPlayer().targetTexture) << "each player makes its own";

    player.Play();
    EXPECT_TRUE(player.isPlaying());
    player.Pause();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPaused());
    player.Stop();
    // Stopping an already stopped player is allowed and still counted, hence 2 below.
    player.Stop();
    EXPECT_FALSE(player.isPaused());
    EXPECT_EQ(player.stopCount(), 2);
}

}  // namespace
}  // namespace zarvo::video
