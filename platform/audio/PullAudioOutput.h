// The audio output of the headless host and of tests: at the start of every frame it pulls from
// the mixer the frames that the engine clock says are due since the last frame, on the frame
// loop, into memory when capturing, so that a test can read what would have been heard.
// Pull can also be called directly, without an engine.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace zarvo::engine {
class Engine;
}

namespace zarvo::audio {

class PullAudioOutput {
  public:
    // With an engine, pulls at every frame on its clock from the engine's time now on.
    PullAudioOutput(AudioMixer& mixer, engine::Engine* engine = nullptr);
    ~PullAudioOutput();
    PullAudioOutput(const PullAudioOutput&) = delete;
    PullAudioOutput& operator=(const PullAudioOutput&) = delete;

    // Mixes `frames` stereo frames now.
    void Pull(std::int64_t frames);
    std::int64_t pulledFrames() const { return pulled_; }

    // Keeps what is pulled from now on, up to `maxSeconds` (later frames are mixed, not kept).
    void StartCapture(double maxSeconds = 600);
    bool capturing() const { return capturing_; }
    // Stereo frames, interleaved, since StartCapture.
    const std::vector<float>& captured() const { return captured_; }
    int sampleRate() const { return mixer_.sampleRate(); }

    // A clock jump longer than this is not mixed whole: the output skips ahead, silent.
    static constexpr double kMaxSecondsPerFrame = 60;

  private:
    void OnFrame();

    AudioMixer& mixer_;
    engine::Engine* engine_;
    int hook_ = 0;
    std::int64_t startTicks_ = 0;
    std::int64_t dueDone_ = 0;  // frames of the clock's time accounted for
    std::int64_t pulled_ = 0;
    bool capturing_ = false;
    std::size_t captureLimit_ = 0;
    std::vector<float> captured_;
    std::vector<float> block_;
};

}  // namespace zarvo::audio
