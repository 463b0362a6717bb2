/*
 * Renders one clip into the mixer's stereo buffer. RenderAdd first compares the serials written by
 * the frame loop with the last ones it saw, to catch a new clip, play or seek. Pull then reads the
 * clip, either straight into the work buffer or through a libsamplerate callback when the speed
 * differs, and the result is added with volume and balance applied. Position and end of play are
 * published last.
 */
#include "platform/audio/Voice.h"

#include <samplerate.h>

#include <algorithm>

namespace zarvo::audio {

// The audio thread takes no lock but the clip's: every value it shares must be lock-free.
static_assert(std::atomic<float>::is_always_lock_free &&
              std::atomic<std::int64_t>::is_always_lock_free &&
              std::atomic<AudioClip*>::is_always_lock_free &&
              std::atomic<Transport>::is_always_lock_free);

Voice::Voice() = default;

// Slot c serves clips of c + 1 channels, and filled slots are kept. The resampler holds this
// voice's address. If making one fails, RenderAdd finds null and adds nothing for clips that need
// it.
void Voice::Prepare() {
    for (int c = 0; c < AudioClip::kMaxChannels; ++c) {
        if (resampler_[c]) continue;
        int error = 0;
        resampler_[c] =
            src_callback_new(&Voice::FeedResampler, SRC_SINC_FASTEST, c + 1, &error, this);
    }
}

Voice::~Voice() {
    for (SRC_STATE* s : resampler_)
        if (s) src_delete(s);
}

void Voice::ResetResamplers() {
    for (SRC_STATE* s : resampler_)
        if (s) src_reset(s);
}

void Voice::RenderAdd(float* out, int frames, int outputRate) {
    AudioClip* c = clip.load();
    if (const std::uint64_t serial = clipSerial.load(); serial != clipSeen_) {
        clipSeen_ = serial;
        at_ = 0;
        ResetResamplers();
        position.store(0);
    }
    if (!c || frames <= 0) return;

    if (const std::uint64_t play = playSerial.load(); play != playing_) {
        playing_ = play;
        ranOut_ = false;
    }
    // Handled before the transport check, so a seek also takes effect while paused or stopped. It
    // does not clear ranOut_; only a new play serial does.
    if (const std::uint64_t seek = seekSerial.load(); seek != seekSeen_) {
        seekSeen_ = seek;
        at_ = std::clamp<std::int64_t>(seekFrame.load(), 0, c->samples());
        c->SetPosition(static_cast<int>(at_));
        ResetResamplers();
        position.store(at_);
        // Stored after position, so a reader that sees this serial also sees the position it led
        // to.
        seekDone.store(seek);
    }
    if (transport.load() != Transport::Playing || ranOut_) return;

    frames = std::min(frames, kBlockFrames);
    const int ch = c->channels();
    // Input frames per output frame: 1 plays the samples as they are.
    const double step = static_cast<double>(c->frequency()) * pitch.load() / outputRate;
    int made = 0;
    // A 22050 Hz clip at pitch 1 into 44100 Hz output has step 0.5, so the resampler gets ratio 2.
    // Only a step of exactly 1 bypasses it.
    if (step == 1.0) {
        made = Pull(*c, work_, frames);
    } else if (SRC_STATE* s = resampler_[ch - 1]) {
        feeding_ = c;
        made = static_cast<int>(std::max(0L, src_callback_read(s, 1.0 / step, frames, work_)));
        feeding_ = nullptr;
    }

    const float v = mute.load() ? 0.f : std::clamp(volume.load(), 0.f, 1.f);
    const float p = std::clamp(pan.load(), -1.f, 1.f);
    // Balance lowers the opposite side only: pan 0.5 gives left 0.5 and right 1, times the volume.
    const float left = v * (p > 0 ? 1 - p : 1.f), right = v * (p < 0 ? 1 + p : 1.f);
    if (ch == 1) {
        for (int i = 0; i < made; ++i) {
            out[2 * i] += work_[i] * left;
            out[2 * i + 1] += work_[i] * right;
        }
    } else {
        for (int i = 0; i < made; ++i) {
            out[2 * i] += work_[2 * i] * left;
            out[2 * i + 1] += work_[2 * i + 1] * right;
        }
    }
    position.store(at_);
    // Publishes the serial, not a flag, so the frame loop can tell an old play's end from the
    // current one's.
    if (ranOut_) endedPlay.store(playing_);
}

// With looping, a 1000-frame clip at 900 asked for 300 frames gives 100, rewinds, gives 200 and
// stands at 200. Without it, a read that ends exactly on the last frame does not set ranOut_; the
// next call does, returning 0.
int Voice::Pull(AudioClip& c, float* dst, int frames) {
    const int ch = c.channels();
    int got = 0;
    while (got < frames) {
        if (at_ >= c.samples()) {
            if (!loop.load()) {
                ranOut_ = true;
                break;
            }
            c.SetPosition(0);  // each pass of a loop starts the stream again
            at_ = 0;
            continue;
        }
        const int n = static_cast<int>(std::min<std::int64_t>(frames - got, c.samples() - at_));
        c.Read(std::span<float>(dst + static_cast<std::ptrdiff_t>(got) * ch,
                                static_cast<std::size_t>(n) * ch));
        at_ += n;
        got += n;
    }
    return got;
}

long Voice::FeedResampler(void* self, float** data) {
    auto* v = static_cast<Voice*>(self);
    *data = v->input_;
    // Zero tells libsamplerate that there is no more input. feeding_ is set only around the read
    // in RenderAdd.
    if (!v->feeding_ || v->ranOut_) return 0;
    return v->Pull(*v->feeding_, v->input_, kBlockFrames);
}

}  // namespace zarvo::audio
