// The audio playback: a fixed set of voices mixed into stereo float frames at one output rate.
// An output (the window's sound device, or the pull output on the engine clock) calls Mix from
// its own thread; everything else here is the frame loop's.
//
// Releasing a clip: a voice's clip pointer is replaced on the frame loop while the audio thread
// may be inside Mix with the old one. Mix counts its entries and exits in `mixing_` (odd while
// inside); a retired clip is freed once the count has moved on from what it was when the clip
// was swapped out, so it is never freed under the audio thread, and never on it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Voice.h"

namespace zarvo::audio {

class AudioMixer {
  public:
    static constexpr int kChannels = 2;
    static constexpr int kVoices = 8;

    explicit AudioMixer(int sampleRate = 44100);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return rate_; }

    // Frame loop: a free voice (none when all are taken), and giving it back.
    Voice* Acquire();
    void Release(Voice* voice);
    // Frame loop: keeps `clip` until the audio thread can no longer be using it.
    void Retire(ClipRef clip);
    // Frame loop: frees the retired clips the audio thread is done with.
    void Collect();
    std::size_t retiredCount() const { return retired_.size(); }

    // The output's thread: `frames` stereo frames, interleaved, into `out`.
    void Mix(float* out, int frames);

  private:
    int rate_;
    std::array<Voice, kVoices> voices_;
    std::atomic<std::uint64_t> mixing_{0};
    std::vector<std::pair<ClipRef, std::uint64_t>> retired_;  // frame loop only
};

}  // namespace zarvo::audio
