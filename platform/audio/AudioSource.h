// A component that plays one clip through the app's audio playback (the mixer of the engine's
// facilities). Frame loop only. Its settings stand whether or not a clip is set, and keep their
// values when the clip changes. Without an audio facility it keeps its state and plays nothing.
//
// Setting a clip neither starts nor stops playback: a playing source goes on with the new clip
// from its start. Play after Pause goes on where it paused; Play after Stop (or after the clip
// ran off its end without looping) starts at the beginning, and so does Play while playing.
// A copy (Instantiate) takes the settings but not the clip: a streamed clip has one stream.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace zarvo::audio {

class AudioMixer;
class Voice;

class AudioSource : public engine::Behaviour<AudioSource> {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void Awake() override;
    void OnDestroy() override;

    const ClipRef& clip() const { return clip_; }
    void SetClip(ClipRef clip);

    void Play();
    // Only while playing; otherwise nothing.
    void Pause();
    void Stop();
    bool isPlaying() const;

    bool loop() const { return loop_; }
    void SetLoop(bool on);
    bool mute() const { return mute_; }
    void SetMute(bool on);
    // 0 silent to 1 full; clamped; NaN is ignored.
    float volume() const { return volume_; }
    void SetVolume(float v);
    // 1 the clip's own speed and pitch; clamped to kMinPitch..kMaxPitch; NaN is ignored.
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    // A balance: -1 only the left channel, 0 both, 1 only the right; clamped; NaN is ignored.
    float panStereo() const { return pan_; }
    void SetPanStereo(float p);

    // The playback position in seconds from the clip's start (0 without a clip). Setting it moves
    // the playback (clamped to the clip; NaN is ignored); while stopped, the next Play starts
    // there.
    double time() const;
    void SetTime(double seconds);
    // The same in sample frames of the clip.
    std::int64_t timeSamples() const;

    static constexpr float kMinPitch = 0.1f, kMaxPitch = 3.f;

  private:
    enum class State { Stopped, Playing, Paused };
    void Push();  // every setting to the voice
    void Seek(std::int64_t frame);
    void NoteRunOut() const;

    ClipRef clip_;
    bool loop_ = false, mute_ = false;
    float volume_ = 1, pitch_ = 1, pan_ = 0;
    mutable State state_ = State::Stopped;
    std::int64_t startFrame_ = 0;  // where the next play from stopped begins
    std::uint64_t playSerial_ = 0;
    std::uint64_t seekSerial_ = 0;
    std::int64_t seekFrame_ = 0;

    AudioMixer* mixer_ = nullptr;
    Voice* voice_ = nullptr;
};

}  // namespace zarvo::audio
