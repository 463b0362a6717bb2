// Background music: the user picks an audio file, which is decoded as MP3 while it plays, and the
// playback controls act on the screen's audio source. Reports no failure to the user; a file
// that cannot be played leaves everything as it was and writes an error line to the log.
#pragma once

#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace zarvo {

class MusicFileManager : public engine::Behaviour<MusicFileManager> {
  public:
    static engine::Ref<MusicFileManager> instance;
    engine::Ref<ui::Text> FileNameText;
    engine::Ref<audio::AudioSource> audioSource;

    void Awake() override;
    void Remap(const engine::RefMap& map) override {
        map(FileNameText);
        map(audioSource);
    }

    // Opens the gallery's audio pick on a phone (Android); elsewhere nothing happens.
    void ShowPicker();

    void PlayAudio();
    void PauseAudio();
    void StopAudio();
    void LoopAudio();
    void MuteAudio();
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetPan(float pan);
    void SetTime(float time);

    // A streamed clip over an MP3 decoder of the file; none (and an error line) when the file
    // cannot be decoded or has no channel, sample or sample rate.
    static audio::ClipRef LoadMp3(const std::string& filePath);

  private:
    void OnPicked(std::optional<std::string> path);
};

}  // namespace zarvo
