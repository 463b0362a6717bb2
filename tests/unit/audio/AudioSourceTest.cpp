// The audio source's controls, judged by the samples that come out of the mixer.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PullAudioOutput.h"
#include "platform/engine/Engine.h"
#include "tests/support/AudioFiles.h"

namespace zarvo::audio::test {
namespace {

// A sine of `hertz` at `frequency`, the same on every channel.
ClipRef SineClip(double hertz, int frequency = 44100, int seconds = 10) {
    // Both callbacks share this frame counter, so a new position moves what the reader makes next.
    // It is on the heap because the clip keeps the callbacks after this function returns.
    auto at = std::make_shared<std::int64_t>(0);
    return AudioClip::Create(
        "sine", frequency * seconds, 2, frequency,
        [at, hertz, frequency](std::span<float> buffer) {
            // One step is a stereo frame, so the counter goes up once for two samples and the tone
            // keeps its pitch.
            for (std::size_t i = 0; i < buffer.size(); i += 2) {
                const double t = static_cast<double>((*at)++) / frequency;
                buffer[i] = buffer[i + 1] =
                    static_cast<float>(std::sin(2 * std::numbers::pi * hertz * t));
            }
        },
        [at](int p) { *at = p; });
}

// Rising zero crossings of the left channel.
int Crossings(const std::vector<float>& stereo) {
    int n = 0;
    // Starts at the second frame because each is compared with the one before. A sine rises
    // through zero once a period, so over one second of output the count is its frequency in
    // hertz.
    for (std::size_t i = 2; i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0 && stereo[i] >= 0) ++n;
    return n;
}

// Joins a source to a mixer whose output is pulled by hand. Playback moves on only by the frames a
// test asks for through Hear, so positions can be checked to the exact frame, whatever the manual
// clock says.
class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        engine.facilities().audio = &mixer;
        source = &engine.CreateRoot("Music").AddComponent<AudioSource>();
    }

    // The next `frames` stereo frames the playback makes.
    std::vector<float> Hear(int frames) {
        // Capturing anew for each call leaves just these frames in the result, two floats a frame.
        out.StartCapture();
        out.Pull(frames);
        return out.captured();
    }

    // The frames are the counting clip's frames first, first + 1, ... at gain 1.
    static ::testing::AssertionResult Runs(const std::vector<float>& s, std::int64_t first) {
        // The left sample is the frame's number and the right one is 0.25 more, so swapped
        // channels or a slip of one frame both show. Values of this size are exact in a float,
        // which allows a plain comparison.
        for (std::size_t i = 0; i < s.size() / 2; ++i) {
            const float want = static_cast<float>(first + static_cast<std::int64_t>(i));
            if (s[2 * i] != want || s[2 * i + 1] != want + 0.25f)
                return ::testing::AssertionFailure()
                       << "frame " << i << " is " << s[2 * i] << ", " << s[2 * i + 1] << ", not "
                       << want << ", " << want + 0.25f;
        }
        return ::testing::AssertionSuccess();
    }
    static bool Silent(const std::vector<float>& s) {
        return std::all_of(s.begin(), s.end(), [](float v) { return v == 0; });
    }

    AudioMixer mixer;  // before the engine: it outlives the source
    engine::ManualClock clock;
    engine::Engine engine{clock};
    PullAudioOutput out{mixer};
    AudioSource* source = nullptr;
};

// Follows one source through its states. Pause keeps the position, while Stop puts it back to 0,
// and c.positions records each position the clip was asked for, which tells a resume from a fresh
// start.
TEST_F(AudioSourceTest, PlayPauseAndStopMoveThroughTheClipAsAPlayerWould) {
    CountingClip c = MakeCountingClip(100000);
    source->SetClip(c.clip);
    EXPECT_TRUE(Silent(Hear(64))) << "a clip alone makes no sound";
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(Runs(Hear(3000), 0));
    EXPECT_EQ(*c.positions, std::vector<int>{0}) << "the first play asks for the beginning";
    // The time follows the frames pulled: 3000 / 44100 is about 0.068 s.
    EXPECT_NEAR(source->time(), 3000.0 / 44100, 1e-9);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Silent(Hear(500)));
    source->Pause();  // paused already: nothing changes
    EXPECT_TRUE(Silent(Hear(10)));
    source->Play();
    EXPECT_TRUE(Runs(Hear(1000), 3000)) << "goes on where it paused";
    EXPECT_EQ(*c.positions, std::vector<int>{0}) << "no new position for a resume";

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    source->Pause();  // stopped: nothing changes, and the next play still starts at 0
    EXPECT_TRUE(Silent(Hear(100)));
    source->Play();
    EXPECT_TRUE(Runs(Hear(500), 0));
    // The second 0 comes from the play after the stop; the resume before it added none.
    EXPECT_EQ(*c.positions, (std::vector<int>{0, 0}));

    source->Play();  // while playing: from the start again
    EXPECT_TRUE(Runs(Hear(10), 0));
}

TEST_F(AudioSourceTest, AtTheEndALoopStartsAgainAndNoLoopStops) {
    CountingClip c = MakeCountingClip(1000);
    source->SetClip(c.clip);
    source->SetLoop(true);
    source->Play();
    // The clip has 1000 frames, or 2000 floats, so 2500 frames are two whole passes and the first
    // 500 frames of a third.
    const std::vector<float> looped = Hear(2500);
    EXPECT_TRUE(Runs({looped.begin(), looped.begin() + 2000}, 0));
    EXPECT_TRUE(Runs({looped.begin() + 2000, looped.begin() + 4000}, 0));
    EXPECT_TRUE(Runs({looped.begin() + 4000, looped.end()}, 0));
    EXPECT_EQ(*c.positions, (std::vector<int>{0, 0, 0})) << "each pass asks for position 0";

    // Cleared in the middle of the third pass, so that pass still runs to its end before the
    // playback stops.
    source->SetLoop(false);
    const std::vector<float> ending = Hear(1000);  // frames 500..999, then nothing
    EXPECT_TRUE(Runs({ending.begin(), ending.begin() + 1000}, 500));
    EXPECT_TRUE(Silent({ending.begin() + 1000, ending.end()}));
    EXPECT_FALSE(source->isPlaying()) << "ran off the end";
    source->Play();
    EXPECT_TRUE(Runs(Hear(100), 0)) << "a play after the end starts at the beginning";
}

TEST_F(AudioSourceTest, SetTimeMovesThePlaybackThroughThePositionCallback) {
    CountingClip c = MakeCountingClip(10 * 44100);
    source->SetClip(c.clip);
    source->Play();
    Hear(100);
    // 3.5 s x 44100 = frame 154350, the value both the samples and the position callback must
    // show.
    source->SetTime(3.5);
    EXPECT_DOUBLE_EQ(source->time(), 3.5) << "at once, before the playback took it";
    EXPECT_TRUE(Runs(Hear(200), 154350));
    EXPECT_EQ(c.positions->back(), 154350);

    // Callers' odd values: before the start, past the end, not a number.
    source->SetTime(-4);
    // A time before the start counts as 0.
    EXPECT_TRUE(Runs(Hear(10), 0));
    source->SetTime(std::nan(""));
    // Not a number is ignored: the playback goes on at frame 10, right after the ten frames just
    // heard.
    EXPECT_TRUE(Runs(Hear(10), 10));
    source->SetTime(1e12);
    EXPECT_TRUE(Silent(Hear(10)));
    EXPECT_FALSE(source->isPlaying()) << "put past the end, it ends";

    // While stopped, the next play starts where it was put.
    source->SetTime(2);
    source->Play();
    EXPECT_TRUE(Runs(Hear(10), 88200));
}

TEST_F(AudioSourceTest, MuteSilencesWhileThePlaybackGoesOn) {
    source->SetClip(MakeCountingClip(10000).clip);
    source->Play();
    source->SetMute(true);
    EXPECT_TRUE(Silent(Hear(400)));
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(false);
    // The 400 muted frames were used up all the same, so the sound comes back at frame 400 and not
    // at 0.
    EXPECT_TRUE(Runs(Hear(100), 400));
}

// The volume and pan to set, then the factor each channel's samples should come out with.
struct Gains {
    float volume, pan, left, right;
};

TEST_F(AudioSourceTest, VolumeAndPanScaleEachChannel) {
    source->SetClip(MakeCountingClip(100000).clip);
    source->Play();
    Hear(1);  // frame 0 is zero whatever the gain
    for (const Gains& g : {Gains{0.5f, 0, 0.5f, 0.5f}, Gains{1, -1, 1, 0}, Gains{1, 1, 0, 1},
                           Gains{1, 0.5f, 0.5f, 1}, Gains{0.8f, -0.25f, 0.8f, 0.6f},
                           Gains{-3, 0, 0, 0}, Gains{7, 9, 0, 1}, Gains{0, 0, 0, 0}}) {
        source->SetVolume(g.volume);
        source->SetPanStereo(g.pan);
        // Read before the pull: this is the frame the next output starts with, and the expected
        // samples are counted from it.
        const std::int64_t at = source->timeSamples();
        const std::vector<float> s = Hear(50);
        for (int i = 0; i < 50; ++i) {
            const auto frame = static_cast<float>(at + i);
            ASSERT_FLOAT_EQ(s[2 * i], frame * g.left) << g.volume << " " << g.pan;
            ASSERT_FLOAT_EQ(s[2 * i + 1], (frame + 0.25f) * g.right) << g.volume << " " << g.pan;
        }
    }
    // The last row left both at 0, and a value that is not a number must not get in.
    source->SetVolume(std::nanf(""));
    source->SetPanStereo(std::nanf(""));
    EXPECT_EQ(source->volume(), 0);
    EXPECT_EQ(source->panStereo(), 0);
}

TEST_F(AudioSourceTest, AMonoClipIsHeardOnBothChannelsAndPansLikeStereo) {
    source->SetClip(MakeCountingClip(1000, 1).clip);
    source->Play();
    std::vector<float> s = Hear(100);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(s[2 * i], static_cast<float>(i));
        ASSERT_EQ(s[2 * i + 1], static_cast<float>(i));
    }
    source->SetPanStereo(1);
    s = Hear(10);
    EXPECT_EQ(s[0], 0);
    // Full right pan silences the left channel and leaves the right at gain 1, so it holds frame
    // 100, the first after the hundred already heard.
    EXPECT_EQ(s[1], 100);
}

TEST_F(AudioSourceTest, PitchPlaysFasterAndHigherOrSlowerAndLower) {
    struct Case {
        float pitch;
        int clipRate;
        // Pitch x clip rate / output rate: 1.5 x 22050 / 44100 = 0.75.
        double speed;  // clip frames per output frame
    };
    for (const Case& k : {Case{2, 44100, 2}, Case{0.5f, 44100, 0.5},
                          Case{1, 48000, 48000 / 44100.0}, Case{1.5f, 22050, 0.75}}) {
        source->SetClip(SineClip(441, k.clipRate));
        source->SetPitch(k.pitch);
        source->Play();
        Hear(4410);  // past the resampler's start
        const std::int64_t from = source->timeSamples();
        // One second of output, so the crossings counted in it are hertz. A 48000 Hz clip at pitch
        // 1 uses 48000 frames here and must still sound at 441 Hz.
        const std::vector<float> s = Hear(44100);
        // The resampler takes the clip in blocks of Voice::kBlockFrames.
        const double consumed = static_cast<double>(source->timeSamples() - from);
        EXPECT_NEAR(consumed, 44100 * k.speed, Voice::kBlockFrames)
            << k.pitch << " at " << k.clipRate;
        EXPECT_NEAR(Crossings(s), 441 * k.pitch, 2) << k.pitch << " at " << k.clipRate;
    }
    // Out of range values stop at the nearer limit, and not a number leaves the pitch at the limit
    // set just before it.
    source->SetPitch(-2);
    EXPECT_EQ(source->pitch(), AudioSource::kMinPitch);
    source->SetPitch(1e9f);
    EXPECT_EQ(source->pitch(), AudioSource::kMaxPitch);
    source->SetPitch(std::nanf(""));
    EXPECT_EQ(source->pitch(), AudioSource::kMaxPitch);
}

TEST_F(AudioSourceTest, ANewClipPlaysFromItsStartAndTheOldOneIsReleased) {
    CountingClip first = MakeCountingClip(100000), second = MakeCountingClip(100000);
    // Watches the clip without keeping it alive. The clip itself is moved into the source, so no
    // reference stays behind in the test to hold it.
    std::weak_ptr<AudioClip> old = first.clip;
    source->SetClip(std::move(first.clip));
    source->SetLoop(true);
    source->Play();
    Hear(700);
    source->SetClip(second.clip);
    EXPECT_TRUE(source->isPlaying()) << "a new clip neither starts nor stops the playback";
    // The playback was 700 frames into the old clip; the new one has to begin at 0 rather than
    // carry that position over.
    EXPECT_TRUE(Runs(Hear(100), 0));
    EXPECT_EQ(*second.positions, std::vector<int>{0});
    EXPECT_TRUE(source->loop()) << "settings stay across clips";
    // Checked after the pull, by which time the mixer has gone over to the new clip and the old
    // one can go.
    EXPECT_TRUE(old.expired());
}

// The audio thread mixes without pause while the frame loop swaps clips and drives the
// transport: no clip may be freed while the mixer reads it (the sanitizer build sees to that),
// and every replaced clip is freed in the end.
TEST_F(AudioSourceTest, ClipsSwappedWhileTheAudioThreadMixesAreFreedOnlyAfterIt) {
    std::atomic<bool> done{false};
    std::thread audioThread([&] {
        std::vector<float> buffer(256 * 2);
        while (!done.load()) mixer.Mix(buffer.data(), 256);
    });
    std::vector<std::weak_ptr<AudioClip>> made;
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 500 to 799 frames, and mono and stereo take turns, so the mixer meets a
        // change of length and of channel layout while it runs.
        ClipRef clip = MakeCountingClip(500 + i % 300, 1 + i % 2).clip;
        made.push_back(clip);
        source->SetClip(std::move(clip));
        // The steps of 3, 5 and 7 share no factor, so play, seek and stop fall together in every
        // combination over 105 rounds.
        if (i % 3 == 0) source->Play();
        if (i % 5 == 0) source->SetTime(0.001 * (i % 7));
        if (i % 7 == 0) source->Stop();
        source->SetPitch(i % 2 ? 1.f : 1.3f);
        mixer.Collect();
    }
    // Takes the last clip from the source too; otherwise it would still be held when the weak
    // pointers are checked.
    source->SetClip(nullptr);
    done.store(true);
    // The thread has to end before the last Collect: from then on no mix can be reading a clip, so
    // nothing may stay retired.
    audioThread.join();
    mixer.Collect();
    EXPECT_EQ(mixer.retiredCount(), 0u);
    EXPECT_TRUE(std::all_of(made.begin(), made.end(), [](const auto& w) { return w.expired(); }));
}

TEST(AudioSourceAlone, WithoutAnAudioFacilityKeepsItsStateAndPlaysNothing) {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    auto& source = engine.CreateRoot("Music").AddComponent<AudioSource>();
    source.SetClip(MakeCountingClip(100).clip);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.SetTime(0.001);
    // 0.001 s is 44.1 frames. The time may be kept in whole frames, hence a tolerance of one
    // frame.
    EXPECT_NEAR(source.time(), 0.001, 1.0 / 44100);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace zarvo::audio::test
