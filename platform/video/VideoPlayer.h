// The video player of the page preview: it plays `url` into targetTexture, the picture a video
// slide shows. Decoding is not wired in yet: the player keeps its state and the target stays
// black.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/image/Picture.h"

namespace zarvo::video {

class VideoPlayer : public engine::Behaviour<VideoPlayer> {
  public:
    static constexpr int kTargetWidth = 640;
    static constexpr int kTargetHeight = 360;

    VideoPlayer();

    std::string url;
    // Made with the player, black; shared (a copy of the player draws into the same picture),
    // so callers tell it apart from other pictures by identity.
    image::PictureRef targetTexture;

    void Play();
    void Pause();
    void Stop();

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // How many times Stop was called.
    int stopCount() const { return stops_; }

  private:
    bool playing_ = false;
    bool paused_ = false;
    int stops_ = 0;
};

}  // namespace zarvo::video
