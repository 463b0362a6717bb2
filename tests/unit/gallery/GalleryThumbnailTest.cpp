/*
 * Checks still pictures taken from a video, and how a video is recognised when it is picked. Each
 * test makes its own short clip in the scratch folder, then calls GetVideoThumbnail, which answers
 * directly without frames being run. Failures are expected as a null picture plus one log line
 * giving the reason. The last test builds a second picker with an unusable video module, to show
 * what still works without it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/gallery/GalleryPicker.h"
#include "tests/support/TestVideo.h"
#include "tests/unit/gallery/GalleryFiles.h"

namespace zarvo::gallery::test {
namespace {

class GalleryThumbnail : public GalleryFiles {
  protected:
    // Skipping in SetUp keeps the test body from running, so a machine without ffmpeg reports
    // skipped tests rather than failures.
    void SetUp() override {
        video = PathOf("clip.mp4");
        if (!zarvo::test::MakeTestVideo(video))
            GTEST_SKIP() << "the ffmpeg program is needed to make the test video";
    }

    // Mean absolute difference per channel.
    static double Difference(const image::Picture& a, const image::Picture& b) {
        // Walks the length of `a`, so `b` must be at least as long. The bytes are widened to int
        // before subtracting, so a difference can go below zero without wrapping.
        double sum = 0;
        for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(a.rgba[i] - b.rgba[i]);
        return sum / static_cast<double>(a.rgba.size());
    }

    std::string video;
    GalleryPicker picker{engine};
    engine::LogCapture log;
};

TEST_F(GalleryThumbnail, FirstFrameAtFullSizeOrScaledToFit) {
    const image::PictureRef full = picker.GetVideoThumbnail(video);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width, 320);
    EXPECT_EQ(full->height, 180);
    ASSERT_EQ(full->rgba.size(), 320u * 180 * 4);
    // The pattern's first bar is black and its last one white; video frames are opaque.
    auto at = [&](int x, int y) {
        // A row is 320 * 4 = 1280 bytes, so (310, 10) starts at 12800 + 1240 = 14040.
        return &full->rgba[(std::size_t{4} * y * 320) + std::size_t{4} * x];
    };
    // The three channels are summed: black may reach 59 in all, and white must pass 660 of 765.
    // The room is for what encoding and colour conversion do to pure values.
    EXPECT_LT(at(5, 10)[0] + at(5, 10)[1] + at(5, 10)[2], 60);
    EXPECT_GT(at(310, 10)[0] + at(310, 10)[1] + at(310, 10)[2], 3 * 220);
    EXPECT_EQ(at(5, 10)[3], 255);

    // maxSize bounds the longer side and the other follows: for 100 it is 180 * 100 / 320 = 56.25,
    // kept as 56. With 1000 the frame stays 320 x 180, since a thumbnail is never enlarged here.
    for (auto [maxSize, w, h] :
         {std::tuple{160, 160, 90}, {100, 100, 56}, {320, 320, 180}, {1000, 320, 180}}) {
        SCOPED_TRACE(maxSize);
        const image::PictureRef small = picker.GetVideoThumbnail(video, maxSize);
        ASSERT_TRUE(small);
        EXPECT_EQ(small->width, w);
        EXPECT_EQ(small->height, h);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GalleryThumbnail, CapturesTheFrameShownAtATime) {
    const image::PictureRef first = picker.GetVideoThumbnail(video);
    // A maxSize of -1 leaves the frame at full size, which the byte-for-byte comparison with the
    // plain call confirms.
    const image::PictureRef atZero = picker.GetVideoThumbnail(video, -1, 0);
    const image::PictureRef later = picker.GetVideoThumbnail(video, -1, 0.55);
    // A time between two frames shows the one that began before it, so 0.5 and 0.55 must give
    // identical pixels.
    const image::PictureRef sameLater = picker.GetVideoThumbnail(video, -1, 0.5);
    const image::PictureRef pastTheEnd = picker.GetVideoThumbnail(video, -1, 30);
    ASSERT_TRUE(first && atZero && later && sameLater && pastTheEnd);
    EXPECT_EQ(first->rgba, atZero->rgba);
    EXPECT_GT(Difference(*first, *later), 1.0) << "the pattern moves between frames";
    EXPECT_EQ(later->rgba, sameLater->rgba) << "0.55 s still shows the frame of 0.5 s";
    // A time of 30 s, past the end of the clip, is no error. Comparing with the first frame rules
    // out a fall back to the start.
    EXPECT_GT(Difference(*first, *pastTheEnd), 1.0) << "past the end gives the last frame";
}

TEST_F(GalleryThumbnail, NoVideoGivesNoneAndOneError) {
    // The names all promise a video except the folder's, so the refusal has to come from the
    // content. The PNG is a valid picture and must still not count as a one-frame film.
    const std::string files[] = {
        Write("notes.mp4", std::string("just some text, not a movie\n")),
        Write("still.mp4", PatternPng(32, 32)),
        Write("empty.mp4", std::string()),
        PathOf("missing.mp4"),
        PathOf(""),  // the folder itself
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f);
        // Cleared for each file, so a count of one means one error for this file.
        log.Clear();
        EXPECT_EQ(picker.GetVideoThumbnail(f, 160), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.lines()[0].text.starts_with("Cannot make a thumbnail of " + f + ": "))
            << log.lines()[0].text;
    }
}

TEST_F(GalleryThumbnail, AVideoPickedWithoutItsExtensionIsKnownByContent) {
    const std::string unnamed = PathOf("VID_0001");
    std::filesystem::copy_file(video, unnamed);
    std::vector<std::optional<std::string>> answers;
    PickRequest request{MediaType::Video, "Select a Video", "video/*",
                        [&](std::optional<std::string> p) { answers.push_back(std::move(p)); }};
    // The same request is used for two picks, so both answers land in one vector.
    picker.Pick(request);
    picker.Answer(unnamed);
    picker.Pick(request);
    // Also without an extension, but with text inside: a missing extension alone does not make a
    // file a video.
    picker.Answer(Write("VID_0002", std::string("text")));
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{unnamed, std::nullopt}));
}

TEST_F(GalleryThumbnail, WithoutTheVideoModuleAVideoGivesNoneAndSaysWhy) {
    const std::string unnamed = PathOf("VID_0001");
    std::filesystem::copy_file(video, unnamed);
    for (const std::string& module :
         {PathOf("missing.so"), Write("broken.so", std::string("not a shared object"))}) {
        SCOPED_TRACE(module);
        // Built beside the fixture's picker, which keeps its own module, on the same engine. The
        // two paths cover a module that is not there and one that is there but cannot be loaded.
        GalleryPicker without(engine, module);
        log.Clear();
        EXPECT_EQ(without.GetVideoThumbnail(video, 160), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        // The text is compared only up to the opening bracket, because what follows is the
        // loader's own wording.
        EXPECT_TRUE(log.lines()[0].text.starts_with("Cannot make a thumbnail of " + video +
                                                    ": the video module " + module +
                                                    " could not be loaded ("))
            << log.lines()[0].text;

        // Known by its name, a video is still taken; by its content alone it cannot be.
        std::vector<std::optional<std::string>> answers;
        PickRequest request{MediaType::Video, "Select a Video", "video/*",
                            [&](std::optional<std::string> p) { answers.push_back(std::move(p)); }};
        without.Pick(request);
        without.Answer(video);
        without.Pick(request);
        without.Answer(unnamed);
        EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{video, std::nullopt}));
    }
}

}  // namespace
}  // namespace zarvo::gallery::test
