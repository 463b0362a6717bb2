/*
 * Creates clips from checked parameters and runs their callbacks under the clip's lock. Either
 * callback may be empty.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace zarvo::audio {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency, ReadCallback read,
                                             PositionCallback position) {
    // Refusing a zero frequency here also keeps length() from dividing by zero.
    if (lengthSamples <= 0 || channels <= 0 || channels > kMaxChannels || frequency <= 0)
        return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->read_ = std::move(read);
    clip->position_ = std::move(position);
    return clip;
}

void AudioClip::Read(std::span<float> buffer) {
    std::lock_guard hold(lock_);
    if (read_)
        read_(buffer);
    else
        std::fill(buffer.begin(), buffer.end(), 0.f);
}

void AudioClip::SetPosition(int frame) {
    std::lock_guard hold(lock_);
    if (position_) position_(frame);
}

}  // namespace zarvo::audio
