#include "Scripts/Managers/MusicFileManager.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/mp3/Mp3Decoder.h"

namespace zarvo {

engine::Ref<MusicFileManager> MusicFileManager::instance;

void MusicFileManager::Awake() {
    instance = engine::Ref<MusicFileManager>(this);
}

void MusicFileManager::ShowPicker() {
    const Facilities& f = engine().facilities();
    if (!f.device || f.device->platform() != device::RuntimePlatform::Android || !f.gallery) return;
    f.gallery->Pick({gallery::MediaType::Audio, "audio/*", "audio/*",
                     [self = engine::Ref<MusicFileManager>(this)](std::optional<std::string> path) {
                         if (self) self->OnPicked(std::move(path));
                     }});
}

void MusicFileManager::OnPicked(std::optional<std::string> path) {
    if (!path) return;  // cancelled
    audio::ClipRef clip = LoadMp3(*path);
    if (!clip) return;  // the previous clip and label stay
    if (audioSource) audioSource->SetClip(std::move(clip));
    if (FileNameText) FileNameText->SetText(*path);
}

audio::ClipRef MusicFileManager::LoadMp3(const std::string& filePath) {
    auto opened = mp3::Mp3Decoder::Open(filePath);
    if (!opened) {
        engine::Log::Error("Cannot play " + filePath + ": " + opened.error());
        return nullptr;
    }
    // Shared by the two callbacks; goes when the clip goes.
    std::shared_ptr<mp3::Mp3Decoder> decoder = std::move(*opened);
    const std::int64_t bytes = decoder->lengthBytes();
    const int channels = decoder->channels();
    const int frequency = decoder->sampleRate();
    const std::int64_t frames = bytes / 4 / channels;
    if (frames > INT_MAX) {
        engine::Log::Error("Cannot play " + filePath + ": too long for one clip");
        return nullptr;
    }
    auto clip = audio::AudioClip::Create(
        std::filesystem::path(filePath).stem().string(), static_cast<int>(frames), channels,
        frequency,
        [decoder](std::span<float> buffer) {
            const std::size_t got = decoder->Read(buffer.data(), buffer.size());
            // Past the decoder's end: silence.
            std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.end(), 0.f);
        },
        [decoder](int position) { decoder->SeekFrame(position); });
    if (!clip) engine::Log::Error("Cannot play " + filePath + ": no clip of that shape");
    return clip;
}

void MusicFileManager::PlayAudio() {
    if (audioSource) audioSource->Play();
}

void MusicFileManager::PauseAudio() {
    if (audioSource && audioSource->isPlaying()) audioSource->Pause();
}

void MusicFileManager::StopAudio() {
    if (audioSource) audioSource->Stop();
}

void MusicFileManager::LoopAudio() {
    if (audioSource) audioSource->SetLoop(!audioSource->loop());
}

void MusicFileManager::MuteAudio() {
    if (audioSource) audioSource->SetMute(!audioSource->mute());
}

void MusicFileManager::SetVolume(float volume) {
    if (audioSource) audioSource->SetVolume(volume);
}

void MusicFileManager::SetPitch(float pitch) {
    if (audioSource) audioSource->SetPitch(pitch);
}

void MusicFileManager::SetPan(float pan) {
    if (audioSource) audioSource->SetPanStereo(pan);
}

void MusicFileManager::SetTime(float time) {
    if (audioSource) audioSource->SetTime(time);
}

}  // namespace zarvo
