/*
 * Lends out voices from a fixed array, sums those in use into the output buffer and holds replaced
 * clips until Mix has finished with them.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace zarvo::audio {

// A rate of zero or less falls back to 44100.
AudioMixer::AudioMixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {}

AudioMixer::~AudioMixer() = default;

Voice* AudioMixer::Acquire() {
    for (Voice& v : voices_) {
        if (v.inUse.load()) continue;
        v.Prepare();
        v.clip.store(nullptr);
        v.clipSerial.fetch_add(1);
        v.transport.store(Transport::Stopped);
        // Stored last, because Mix skips a voice until this is set and so never renders one that
        // is half reset.
        v.inUse.store(true);
        return &v;
    }
    return nullptr;
}

void AudioMixer::Release(Voice* voice) {
    if (!voice) return;
    voice->transport.store(Transport::Stopped);
    voice->clip.store(nullptr);
    voice->clipSerial.fetch_add(1);
    voice->inUse.store(false);
}

void AudioMixer::Retire(ClipRef clip) {
    Collect();
    if (!clip) return;
    const std::uint64_t at = mixing_.load();
    if (at % 2 == 0) return;  // not inside Mix: the next Mix sees the new pointer
    // A clip retired at count 7 is kept while the count is still 7; the first Collect after Mix
    // leaves, at 8 or later, frees it.
    retired_.emplace_back(std::move(clip), at);
}

void AudioMixer::Collect() {
    if (retired_.empty()) return;
    const std::uint64_t now = mixing_.load();
    std::erase_if(retired_, [now](const auto& r) { return r.second != now; });
}

void AudioMixer::Mix(float* out, int frames) {
    mixing_.fetch_add(1);
    // The buffer must start at zero, since each voice adds to it.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.f);
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, Voice::kBlockFrames);
        float* at = out + static_cast<std::ptrdiff_t>(done) * kChannels;
        for (Voice& v : voices_)
            if (v.inUse.load()) v.RenderAdd(at, n, rate_);
        done += n;
    }
    mixing_.fetch_add(1);
}

}  // namespace zarvo::audio
