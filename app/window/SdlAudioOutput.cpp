/*
 * Feeds SDL's audio device from the mixer: Open starts the device, SDL then pulls samples through
 * Callback, and the destructor undoes as much as Open achieved.
 */
#include "app/window/SdlAudioOutput.h"

#include <SDL2/SDL.h>

namespace zarvo::app {

SdlAudioOutput::SdlAudioOutput(audio::AudioMixer& mixer) : mixer_(mixer) {}

SdlAudioOutput::~SdlAudioOutput() {
    // Closed before the subsystem, so that no callback can still use this object or its mixer.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("SDL: ") + SDL_GetError();
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = audio::AudioMixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) return std::string("SDL: ") + SDL_GetError();
    bufferFrames_ = have.samples;
    // SDL opens a device paused, so callbacks begin only here, after bufferFrames_ is set.
    SDL_PauseAudioDevice(device_, 0);
    return "";
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // A frame holds one float per channel: 2048 bytes in stereo make 256 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * audio::AudioMixer::kChannels);
    out->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace zarvo::app
