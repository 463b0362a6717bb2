// The built program given a video for a slide, headless: the video libraries are not loaded at
// start but from the video module beside the program when the first video is probed and read, so
// a program whose module is missing must still run and say why it could not read the video.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/integration/e2e/ProgramRun.h"
#include "tests/support/TestVideo.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class VideoPickRunTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (!MakeTestVideo(clip.string()))
            GTEST_SKIP() << "the ffmpeg program is needed to make the test video";
    }

    // The keywords' deck, then `video` picked for its first content slide; the log as written.
    std::string PickVideo(const fs::path& video, const fs::path& program, RunResult& run) {
        const fs::path log = home.path() / (program.parent_path().filename().string() + ".log");
        run = RunProgram({"--headless", "--keywords=Solar energy", "--log=" + log.string(),
                          "--do=press BoxList/2/PickVideoButton", "--do=pick " + video.string()},
                         home.Environment(), 30s, program);
        return ReadAll(log);
    }

    ScratchHome home{"zarvo-video-e2e"};
    const fs::path clip = home.path() / "clip.mp4";
};

TEST_F(VideoPickRunTest, AVideoIsProbedAndReadThroughTheModuleBesideTheProgram) {
    // Without its extension the file is known as a video only by what the module reads in it.
    const fs::path unnamed = home.path() / "VID_0001";
    fs::copy_file(clip, unnamed);
    RunResult run;
    const std::string log = PickVideo(unnamed, ProgramPath(), run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(log.find("Picked file is not a video"), std::string::npos) << log;
    EXPECT_EQ(log.find("Cannot make a thumbnail"), std::string::npos) << log;
}

TEST_F(VideoPickRunTest, WithoutTheModuleTheRunGoesOnAndTheLogSaysWhy) {
    // A copy of the program in a folder of its own, with no video module beside it (the web
    // module goes along: the run needs it to make the deck).
    const fs::path alone = home.path() / "alone";
    fs::create_directory(alone);
    fs::copy_file(ProgramPath(), alone / "zarvo");
    fs::copy_file(fs::path(ProgramPath()).parent_path() / "zarvo_http_curl.so",
                  alone / "zarvo_http_curl.so");
    RunResult run;
    const std::string log = PickVideo(clip, alone / "zarvo", run);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string said = "Cannot make a thumbnail of " + clip.string() + ": the video module " +
                             (alone / "zarvo_gallery_video.so").string() + " could not be loaded (";
    EXPECT_NE(log.find(said), std::string::npos) << log;
}

}  // namespace
}  // namespace zarvo::test
