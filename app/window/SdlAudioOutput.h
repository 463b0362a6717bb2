// The window host's audio output: SDL's sound device, which calls the mixer from SDL's own audio
// thread in buffers of 256 frames (about 6 ms at 44.1 kHz), stereo float at the mixer's rate.
// Opening fails on a machine without a sound device; the host then mixes on the frame loop into
// nothing (PullAudioOutput), so playback still moves on as if heard.
//
// SDL stays inside the .cpp.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace zarvo::app {

class SdlAudioOutput {
  public:
    explicit SdlAudioOutput(audio::AudioMixer& mixer);
    ~SdlAudioOutput();  // closes the device: the callback has returned when this returns
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device and starts it; an error text, or "".
    std::string Open();
    bool open() const { return device_ != 0; }
    int bufferFrames() const { return bufferFrames_; }

    static constexpr int kBufferFrames = 256;

  private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    audio::AudioMixer& mixer_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    int bufferFrames_ = 0;
};

}  // namespace zarvo::app
