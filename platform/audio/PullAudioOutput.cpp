/*
 * Turns elapsed engine time into mixed sound. A hook at the hand-over phase works out how many
 * sample frames the clock has reached, and Pull mixes the ones not yet accounted for in blocks of
 * at most Voice::kBlockFrames, copying them to memory while a capture runs.
 */
#include "platform/audio/PullAudioOutput.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace zarvo::audio {

PullAudioOutput::PullAudioOutput(AudioMixer& mixer, engine::Engine* engine)
    : mixer_(mixer), engine_(engine), block_(Voice::kBlockFrames * AudioMixer::kChannels) {
    if (!engine_) return;
    startTicks_ = engine_->clock().Now();
    // At the frame's start, so that what the frame's controls change is heard from then on.
    hook_ = engine_->AddHook(engine::Phase::HandOver, [this] { OnFrame(); });
}

PullAudioOutput::~PullAudioOutput() {
    if (engine_) engine_->RemoveHook(hook_);
}

void PullAudioOutput::OnFrame() {
    // The target is counted from the start rather than per frame, so fractions are not lost: at
    // 44100 Hz, steps of 0.125 s give totals of 5512 and 11025, hence pulls of 5512 and 5513.
    const std::int64_t ticks = engine_->time() - startTicks_;
    const auto due = static_cast<std::int64_t>(static_cast<__int128>(ticks) * mixer_.sampleRate() /
                                               engine::kTicksPerSecond);
    std::int64_t frames = due - dueDone_;
    // Moves on by the full amount even when the pull below is cut, so skipped sound is not made up
    // later. It never moves back.
    dueDone_ = std::max(due, dueDone_);
    const auto most = static_cast<std::int64_t>(kMaxSecondsPerFrame * mixer_.sampleRate());
    if (frames > most) frames = most;
    if (frames > 0) Pull(frames);
}

void PullAudioOutput::StartCapture(double maxSeconds) {
    capturing_ = true;
    captured_.clear();
    captureLimit_ = static_cast<std::size_t>(std::max(0.0, maxSeconds) * mixer_.sampleRate()) *
                    AudioMixer::kChannels;
}

void PullAudioOutput::Pull(std::int64_t frames) {
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, Voice::kBlockFrames));
        mixer_.Mix(block_.data(), n);
        if (capturing_) {
            // Cannot wrap below zero: what is inserted is held to this room, so the size stays
            // within the limit.
            const std::size_t room = captureLimit_ - captured_.size();
            const std::size_t take = std::min(room, static_cast<std::size_t>(n) * 2);
            if (take < static_cast<std::size_t>(n) * 2 && room > 0)
                engine::Log::Error("Audio capture full; later sound is not kept");
            captured_.insert(captured_.end(), block_.begin(), block_.begin() + take);
        }
        pulled_ += n;
        frames -= n;
    }
    mixer_.Collect();
}

}  // namespace zarvo::audio
