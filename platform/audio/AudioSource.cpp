/*
 * Keeps the playback state on the frame loop and mirrors it into a mixer voice through atomics.
 * Each setter stores its own field first and then the voice's copy if there is one, so a source
 * without a voice still keeps its settings. Serial numbers tell one play or seek from the next,
 * and the voice answers through endedPlay, seekDone and position. Replaced clips go to the mixer's
 * Retire.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Facilities.h"

namespace zarvo::audio {

// A copy takes over the sound settings only: it starts without a clip or voice and gets its own
// voice in Awake.
AudioSource::AudioSource(const AudioSource& other)
    : engine::Behaviour<AudioSource>(other),
      loop_(other.loop_),
      mute_(other.mute_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      pan_(other.pan_) {}

AudioSource::~AudioSource() {
    // Harmless after an earlier OnDestroy, which has cleared mixer_.
    OnDestroy();
}

void AudioSource::Awake() {
    if (voice_) return;
    mixer_ = engine().facilities().audio;
    if (!mixer_) return;
    voice_ = mixer_->Acquire();
    if (voice_) Push();
}

void AudioSource::OnDestroy() {
    if (!mixer_) return;
    // Release clears the voice's clip pointer and must come before Retire, which may free the clip
    // at once.
    mixer_->Release(voice_);
    mixer_->Retire(std::move(clip_));
    voice_ = nullptr;
    mixer_ = nullptr;
}

void AudioSource::Push() {
    Voice& v = *voice_;
    v.volume.store(volume_);
    v.pitch.store(pitch_);
    v.pan.store(pan_);
    v.loop.store(loop_);
    v.mute.store(mute_);
    v.clip.store(clip_.get());
    v.clipSerial.fetch_add(1);
    v.seekFrame.store(seekFrame_);
    v.seekSerial.store(seekSerial_);
    v.playSerial.store(playSerial_);
    // The transport goes last, so the voice is not told to play before its clip, position and
    // settings are in place.
    v.transport.store(state_ == State::Playing  ? Transport::Playing
                      : state_ == State::Paused ? Transport::Paused
                                                : Transport::Stopped);
}

void AudioSource::SetClip(ClipRef clip) {
    if (clip == clip_) return;
    // Must run before the swap: a play that has already ended then counts as stopped, and the new
    // clip does not start by itself.
    NoteRunOut();
    ClipRef old = std::exchange(clip_, std::move(clip));
    startFrame_ = 0;
    if (voice_) {
        voice_->clip.store(clip_.get());
        voice_->clipSerial.fetch_add(1);
    }
    // A playing or paused source goes on with the new clip from its start; a stopped one asks
    // for the start when it plays.
    if (state_ != State::Stopped) Seek(0);
    if (mixer_) mixer_->Retire(std::move(old));
}

void AudioSource::Seek(std::int64_t frame) {
    seekFrame_ = frame;
    ++seekSerial_;
    if (!voice_) return;
    // The frame is stored before the serial, so a reader that sees the new serial also finds its
    // frame.
    voice_->seekFrame.store(frame);
    voice_->seekSerial.store(seekSerial_);
}

void AudioSource::NoteRunOut() const {
    // The serials must match, so a late end of play 3 cannot stop play 4. Serial 0 means that
    // nothing has been played yet.
    if (state_ == State::Playing && voice_ && voice_->endedPlay.load() == playSerial_ &&
        playSerial_ != 0)
        state_ = State::Stopped;
}

void AudioSource::Play() {
    NoteRunOut();
    if (mixer_) mixer_->Collect();
    // A paused source resumes where it was, with the same serial. One that is already playing
    // starts again from frame 0.
    if (state_ != State::Paused) {
        // From the beginning (or where SetTime put a stopped source): the playback asks the
        // clip for that position.
        ++playSerial_;
        if (voice_) voice_->playSerial.store(playSerial_);
        Seek(std::exchange(startFrame_, 0));
    }
    state_ = State::Playing;
    if (voice_) voice_->transport.store(Transport::Playing);
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    state_ = State::Paused;
    if (voice_) voice_->transport.store(Transport::Paused);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    startFrame_ = 0;
    if (voice_) voice_->transport.store(Transport::Stopped);
}

bool AudioSource::isPlaying() const {
    NoteRunOut();
    return state_ == State::Playing;
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    if (voice_) voice_->loop.store(on);
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    if (voice_) voice_->mute.store(on);
}

void AudioSource::SetVolume(float v) {
    // std::clamp would let NaN through, so it is refused first and the old value stays.
    if (std::isnan(v)) return;
    volume_ = std::clamp(v, 0.f, 1.f);
    if (voice_) voice_->volume.store(volume_);
}

void AudioSource::SetPitch(float p) {
    if (std::isnan(p)) return;
    pitch_ = std::clamp(p, kMinPitch, kMaxPitch);
    if (voice_) voice_->pitch.store(pitch_);
}

void AudioSource::SetPanStereo(float p) {
    if (std::isnan(p)) return;
    pan_ = std::clamp(p, -1.f, 1.f);
    if (voice_) voice_->pan.store(pan_);
}

std::int64_t AudioSource::timeSamples() const {
    if (!clip_) return 0;
    // Until the voice confirms the latest seek, its position may still be the old one, so the
    // requested frame is returned.
    if (!voice_ || voice_->seekDone.load() != seekSerial_) return seekFrame_;
    return voice_->position.load();
}

double AudioSource::time() const {
    if (!clip_) return 0;
    NoteRunOut();
    if (state_ == State::Stopped) return static_cast<double>(startFrame_) / clip_->frequency();
    return static_cast<double>(timeSamples()) / clip_->frequency();
}

void AudioSource::SetTime(double seconds) {
    if (!clip_ || std::isnan(seconds)) return;
    // Times outside the clip are pulled to its ends. At 44100 Hz, 1.5 seconds becomes frame 66150,
    // if the clip is that long.
    const double frames = std::clamp(seconds, 0.0, clip_->length()) * clip_->frequency();
    const auto frame = std::clamp<std::int64_t>(std::llround(frames), 0, clip_->samples());
    NoteRunOut();
    if (state_ == State::Stopped) {
        // Kept for the next Play, which uses it once and resets it to 0; Stop and SetClip clear it
        // too.
        startFrame_ = frame;
        return;
    }
    Seek(frame);
}

}  // namespace zarvo::audio
