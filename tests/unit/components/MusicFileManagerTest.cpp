/*
 * Tests the music manager from the pick of a file to the samples that are heard. A picked path
 * goes through the gallery to the loader, whose clip lands in the audio source while the path
 * lands in the label; the controls then act on that source. The fixture pulls an exact number of
 * frames from the mixer, and the tests compare them with what a separate decoder reads from the
 * same file. A file that can't be decoded must leave clip, label and playback as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Scripts/Managers/MusicFileManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/PullAudioOutput.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/mp3/Mp3Decoder.h"
#include "tests/support/AudioFiles.h"

namespace zarvo::test {
namespace {

using audio::test::ScratchFolder;

// `count` samples of the file from sample frame `frame` on, as the decoder gives them.
std::vector<float> DecodedAt(const std::string& path, std::int64_t frame, std::size_t count) {
    // Opens a decoder of its own, so its position has nothing to do with the playback under test.
    // The frame argument counts sample frames but count is in single samples: 4410 stereo frames
    // need a count of 8820.
    auto decoder = mp3::Mp3Decoder::Open(path);
    std::vector<float> out(count);
    // An empty result can't equal a capture that holds samples, so a failed open or seek fails the
    // comparison.
    if (!decoder || !(*decoder)->SeekFrame(frame)) return {};
    // Read gives back how many samples it delivered, and the vector is cut to that near the end of
    // a file.
    out.resize((*decoder)->Read(out.data(), count));
    return out;
}

class MusicFileManagerTest : public ::testing::Test {
  protected:
    MusicFileManagerTest() {
        // The picker and the audio source depend on these services, so they are set before the
        // components are made.
        auto& f = engine.facilities();
        f.audio = &mixer;
        f.device = &device;
        f.gallery = &gallery;
        engine::Object& root = engine.CreateRoot("Managers");
        music = &root.AddComponent<MusicFileManager>();
        music->audioSource =
            engine::Ref<audio::AudioSource>(&root.AddComponent<audio::AudioSource>());
        music->FileNameText =
            engine::Ref<ui::Text>(&engine.CreateRoot("Name").AddComponent<ui::Text>());
        music->FileNameText->SetText("No song picked");
    }

    audio::AudioSource& source() { return *music->audioSource; }
    std::vector<float> Hear(int frames) {
        // Starts a fresh capture on each call, so the result holds just the frames pulled here,
        // two interleaved samples per frame for stereo.
        out.StartCapture();
        out.Pull(frames);
        return out.captured();
    }
    // Picks `path` through the gallery's audio pick, as the user would.
    void PickFile(const std::string& path) {
        music->ShowPicker();
        // A failed assertion leaves this helper, not the test that called it, so no answer is sent
        // to a pick that isn't open.
        ASSERT_TRUE(gallery.picking());
        gallery.Answer(path);
    }

    audio::AudioMixer mixer;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    // Starts as Android because the picker opens there and not on the other platforms tested.
    device::Device device{device::RuntimePlatform::Android, 1};
    gallery::GalleryPicker gallery{engine};
    audio::PullAudioOutput out{mixer};
    MusicFileManager* music = nullptr;
    ScratchFolder scratch;
    engine::LogCapture log;
};

TEST_F(MusicFileManagerTest, AThreeMinuteStereoFileMakesAClipOfItsExactLength) {
    const std::string& path = audio::test::ThreeMinuteMp3();
    ASSERT_FALSE(path.empty());
    auto decoder = mp3::Mp3Decoder::Open(path);
    ASSERT_TRUE(decoder);
    // 180 s at 44,100 frames per second, 2 channels and 4 bytes per sample give 63,504,000 bytes.
    EXPECT_EQ((*decoder)->lengthBytes(), 63'504'000);

    audio::ClipRef clip = MusicFileManager::LoadMp3(path);
    ASSERT_TRUE(clip);
    // The clip counts frames, not single samples: 63,504,000 bytes / 8 bytes per stereo frame =
    // 7,938,000, and divided by 44,100 that is 180 s.
    EXPECT_EQ(clip->samples(), 7'938'000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->name(), "three minutes");
    EXPECT_DOUBLE_EQ(clip->length(), 180);
}

TEST_F(MusicFileManagerTest, AMonoFileMakesAOneChannelClipOfTheDecodersLength) {
    const std::string path =
        scratch.MakeMp3("voice.take2.mp3", {.seconds = 1.5, .rate = 48000, .channels = 1});
    audio::ClipRef clip = MusicFileManager::LoadMp3(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 48000);
    // Compared with the decoder's own length and not with 1.5 × 48,000 = 72,000, because MP3
    // stores sound in whole frames and may come out longer than what was encoded.
    EXPECT_EQ(clip->samples(), (*mp3::Mp3Decoder::Open(path))->lengthFrames());
    EXPECT_EQ(clip->name(), "voice.take2") << "only the last extension goes";
}

TEST_F(MusicFileManagerTest, ThePickerOpensOnlyOnAndroidAsAnAudioPick) {
    using P = device::RuntimePlatform;
    // The platform changes on the same device between calls, so the picker has to read it each
    // time it is asked to open.
    for (P p : {P::IPhonePlayer, P::OSXEditor, P::LinuxPlayer, P::WindowsPlayer}) {
        device.SetPlatform(p);
        music->ShowPicker();
        EXPECT_FALSE(gallery.picking()) << device::ProfileName(p);
    }
    device.SetPlatform(P::Android);
    music->ShowPicker();
    ASSERT_TRUE(gallery.openPick());
    EXPECT_EQ(gallery.openPick()->type, gallery::MediaType::Audio);
    EXPECT_EQ(gallery.openPick()->title, "audio/*");
    EXPECT_EQ(gallery.openPick()->filter, "audio/*");
}

TEST_F(MusicFileManagerTest, APickedFileBecomesTheClipAndItsPathTheLabelWithoutStartingIt) {
    const std::string path = scratch.MakeMp3("song.mp3", {.seconds = 1});
    // The cancelled pick comes first, while there is neither a clip nor a path that could hide a
    // change.
    music->ShowPicker();
    gallery.Cancel();
    EXPECT_FALSE(source().clip());
    EXPECT_EQ(music->FileNameText->text(), "No song picked") << "a cancelled pick changes nothing";

    PickFile(path);
    ASSERT_TRUE(source().clip());
    EXPECT_EQ(source().clip()->name(), "song");
    EXPECT_EQ(music->FileNameText->text(), path);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MusicFileManagerTest, AFileThatCannotBePlayedKeepsThePreviousClipAndLabel) {
    const std::string good = scratch.MakeMp3("good.mp3", {.seconds = 1});
    PickFile(good);
    // Playback is started so that the loop can also see that a bad pick doesn't interrupt it.
    music->PlayAudio();
    const audio::ClipRef before = source().clip();
    // Plain text, an empty file and a PNG signature with filler, all named .mp3, so the extension
    // alone can't decide what is playable.
    for (const std::string& bad :
         {scratch.Write("notes.mp3", "not music at all"), scratch.Write("empty.mp3", ""),
          scratch.Write("picture.mp3", "\x89PNG\r\n\x1a\n" + std::string(999, 'x'))}) {
        // Cleared before each pick, so the count of one line below belongs to this file alone.
        log.Clear();
        PickFile(bad);
        EXPECT_EQ(source().clip(), before) << bad;
        EXPECT_EQ(music->FileNameText->text(), good) << bad;
        EXPECT_TRUE(source().isPlaying()) << "the playing music goes on";
        ASSERT_EQ(log.lines().size(), 1u) << bad;
        EXPECT_EQ(log.lines()[0].kind, engine::LogKind::Error);
        EXPECT_NE(log.lines()[0].text.find("Cannot play " + bad), std::string::npos);
    }
    // The loader itself reports a missing file by returning an empty clip.
    EXPECT_FALSE(MusicFileManager::LoadMp3(scratch.Path("missing.mp3")));
}

TEST_F(MusicFileManagerTest, TheControlsActOnTheDecodedSamples) {
    const std::string& path = audio::test::ThreeMinuteMp3();
    PickFile(path);
    music->PauseAudio();  // stopped: nothing changes
    EXPECT_FALSE(source().isPlaying());

    music->PlayAudio();
    // 4410 frames are 0.1 s, or 8820 stereo samples. The comparison is exact, so volume, pan and
    // pitch must leave the samples untouched at their starting values.
    EXPECT_EQ(Hear(4410), DecodedAt(path, 0, 4410 * 2)) << "the decoder's samples, as they are";
    music->SetTime(30);
    // 30 s is frame 30 × 44,100 = 1,323,000.
    EXPECT_EQ(Hear(4410), DecodedAt(path, 30 * 44100, 4410 * 2)) << "goes on at 30 s";
    music->PauseAudio();
    // Pulling while paused must not move the position: playback resumes at 1,323,000 + 4,410 =
    // 1,327,410, not 1,000 frames further.
    Hear(1000);
    music->PlayAudio();
    EXPECT_EQ(Hear(100), DecodedAt(path, 30 * 44100 + 4410, 200)) << "goes on where it paused";
    music->StopAudio();
    music->PlayAudio();
    EXPECT_EQ(Hear(100), DecodedAt(path, 0, 200)) << "after a stop, from the start";

    music->SetVolume(0.5f);
    music->SetPan(1);
    // The 100 frames heard since the stop put the position at frame 100, so the reference is read
    // from there.
    const std::vector<float> quiet = Hear(100), loud = DecodedAt(path, 100, 200);
    // With pan at 1 the left samples, at even indexes, are silent, while the right ones are scaled
    // by the volume of 0.5 and nothing else.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(quiet[2 * i], 0.f);
        ASSERT_EQ(quiet[2 * i + 1], loud[2 * i + 1] * 0.5f);
    }
    music->SetPitch(1.25f);
    EXPECT_FLOAT_EQ(source().pitch(), 1.25f);
}

TEST_F(MusicFileManagerTest, LoopAndMuteFlipEachTime) {
    // The first round turns both on and the second turns both off again.
    for (int i = 0; i < 2; ++i) {
        music->LoopAudio();
        music->MuteAudio();
        EXPECT_EQ(source().loop(), i == 0);
        EXPECT_EQ(source().mute(), i == 0);
    }
}

TEST_F(MusicFileManagerTest, AFileRemovedOrReplacedWhileItPlaysGoesOnFromWhatWasOpened) {
    const std::string path = scratch.MakeMp3("moving.mp3", {.seconds = 2});
    const std::vector<float> original = audio::test::DecodeAll(path);
    PickFile(path);
    music->PlayAudio();
    Hear(1000);
    // Removed first, so that the write below makes a new file under the same name instead of
    // overwriting the contents of the one that was opened.
    std::filesystem::remove(path);
    scratch.Write("moving.mp3", "something else now");
    // The 1000 stereo frames already heard are samples 0 to 1999, so the next 1000 frames are
    // samples 2000 to 3999.
    EXPECT_EQ(Hear(1000), std::vector<float>(original.begin() + 2000, original.begin() + 4000));
    music->SetTime(1);
    // One second is 44,100 frames, so the stereo samples start at index 88,200, and ten frames
    // take 20 of them. Seeking must therefore also work on the opened data.
    EXPECT_EQ(Hear(10), std::vector<float>(original.begin() + 88200, original.begin() + 88220));
}

TEST(MusicFileManagerAlone, ControlsWithoutAnAudioSourceDoNothing) {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    auto& music = engine.CreateRoot("M").AddComponent<MusicFileManager>();
    // The instance is published as soon as the component is added, with no frame run yet.
    EXPECT_EQ(MusicFileManager::instance.get(), &music);
    music.PlayAudio();
    music.PauseAudio();
    music.StopAudio();
    music.LoopAudio();
    music.MuteAudio();
    music.SetVolume(2);
    music.SetPitch(2);
    music.SetPan(2);
    music.SetTime(2);
    music.ShowPicker();  // no device, no gallery: nothing opens
}

}  // namespace
}  // namespace zarvo::test
