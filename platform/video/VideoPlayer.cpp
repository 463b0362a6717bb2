/*
 * Keeps the play state in two flags, of which at most one is set, and counts the calls of Stop.
 */
#include "platform/video/VideoPlayer.h"

namespace zarvo::video {

VideoPlayer::VideoPlayer()
    : targetTexture(image::MakePicture(kTargetWidth, kTargetHeight, 0x000000FF)) {}

void VideoPlayer::Play() {
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    ++stops_;
}

}  // namespace zarvo::video
