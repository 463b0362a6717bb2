// The built program, headless, plays a picked MP3 the way a person does from the editor: the
// music button, the pick, play, a while of listening, and what it would have played is saved.
// The sound must be the file's own samples, from its start, after the silence before play.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/audio/WavFile.h"
#include "tests/integration/e2e/ProgramRun.h"
#include "tests/support/AudioFiles.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(MusicRunTest, ThePickedSongIsHeardAsTheDecoderDecodesIt) {
    ASSERT_TRUE(fs::exists(ProgramPath())) << "build the zarvo target too";
    ScratchHome home{"zarvo-music-e2e"};
    audio::test::ScratchFolder files;
    const std::string song = files.MakeMp3("song.mp3", {.seconds = 3});
    ASSERT_FALSE(song.empty());
    const fs::path heard = home.path() / "heard.wav";

    const RunResult run =
        RunProgram({"--headless", "--keywords=Coral reefs", "--do=press MusicButton",
                    "--do=press MusicPickButton", "--do=pick " + song, "--do=press MusicPlayButton",
                    "--do=listen 2", "--do=press MusicPauseButton", "--do=listen 1",
                    "--do=save-audio " + heard.string()},
                   home.Environment({.withoutDisplay = true}), 120s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::vector<float> samples;
    int channels = 0, rate = 0;
    ASSERT_TRUE(audio::ReadWavFloat(heard.string(), samples, channels, rate));
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100);
    const std::vector<float> decoded = audio::test::DecodeAll(song);
    ASSERT_FALSE(decoded.empty());

    // Silence until the play button, then the song from its first sample for the two seconds
    // listened (and the moments of real time the fast clock adds around a press), then silence
    // again while paused.
    const auto loud = [](float v) { return v != 0; };
    const auto start = std::find_if(samples.begin(), samples.end(), loud);
    ASSERT_NE(start, samples.end()) << "nothing was heard";
    const auto lead = std::find_if(decoded.begin(), decoded.end(), loud) - decoded.begin();
    const auto played = start - lead;
    const auto end = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    ASSERT_GE(played, samples.begin());
    const auto frames = (end - played) / 2;
    EXPECT_GE(frames, 2 * 44100 - 1024);
    EXPECT_LE(frames, 2 * 44100 + 4410);
    ASSERT_LE(end - played, static_cast<std::ptrdiff_t>(decoded.size()));
    EXPECT_TRUE(std::equal(played, end, decoded.begin())) << "the decoder's samples, as they are";
    EXPECT_GE((samples.end() - end) / 2, 44100 - 882) << "about a second of pause";
}

}  // namespace
}  // namespace zarvo::test
