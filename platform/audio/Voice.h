// One playing source inside the mixer. The frame loop writes what it wants (clip, transport,
// settings) into atomics; the audio thread reads them at each buffer and renders, publishing
// where it is and whether it ran off the end. Nothing here locks, waits or allocates on the audio
// thread; the resamplers and buffers are made with the voice.
//
// The audio thread never keeps the clip pointer from one buffer to the next: the mixer's
// release rule (AudioMixer::Retire) depends on it.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/audio/AudioClip.h"

struct SRC_STATE_tag;

namespace zarvo::audio {

enum class Transport : int { Stopped, Playing, Paused };

class Voice {
  public:
    static constexpr int kBlockFrames = 1024;  // the most frames rendered in one go

    Voice();
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Frame loop -----------------------------------------------------------------------------
    // Makes the resamplers, once, before the voice is first put in use (and so before the audio
    // thread reads them): most voices of a mixer are never used, and each costs some 0.1 ms.
    void Prepare();
    std::atomic<bool> inUse{false};
    std::atomic<AudioClip*> clip{nullptr};
    std::atomic<std::uint64_t> clipSerial{0};
    std::atomic<Transport> transport{Transport::Stopped};
    std::atomic<std::uint64_t> playSerial{0};  // a new one at every start from the beginning
    std::atomic<std::int64_t> seekFrame{0};
    std::atomic<std::uint64_t> seekSerial{0};  // written after seekFrame
    std::atomic<float> volume{1}, pan{0}, pitch{1};
    std::atomic<bool> loop{false}, mute{false};

    // Audio thread, read by the frame loop --------------------------------------------------
    std::atomic<std::int64_t> position{0};    // sample frames of the clip consumed
    std::atomic<std::uint64_t> seekDone{0};   // the last seekSerial applied
    std::atomic<std::uint64_t> endedPlay{0};  // the playSerial whose play ran off the end

    // Audio thread: adds `frames` (at most kBlockFrames) stereo frames at `outputRate` to `out`.
    void RenderAdd(float* out, int frames, int outputRate);

  private:
    // Frames of the clip from the current position (looping as asked); fewer at the end.
    int Pull(AudioClip& clip, float* dst, int frames);
    static long FeedResampler(void* self, float** data);
    void ResetResamplers();

    // Audio thread only.
    AudioClip* feeding_ = nullptr;  // the clip of the buffer being rendered, for the resampler
    std::uint64_t clipSeen_ = 0;
    std::uint64_t seekSeen_ = 0;
    std::uint64_t playing_ = 0;  // the playSerial being rendered
    bool ranOut_ = false;
    std::int64_t at_ = 0;
    SRC_STATE_tag* resampler_[AudioClip::kMaxChannels] = {};
    float input_[kBlockFrames * AudioClip::kMaxChannels] = {};
    float work_[kBlockFrames * AudioClip::kMaxChannels] = {};
};

}  // namespace zarvo::audio
