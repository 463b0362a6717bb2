/*
 * Checks the life of a pick: Pick opens a request, the host answers or cancels it, and the
 * request's `done` hears the outcome once. The host's side is played by the tests, either by
 * calling Answer and Cancel directly or from the onPickOpened hook. An answer is also held against
 * the request's filter, and a file that does not fit reaches `done` as no path, with an error in
 * the log. No frames are run: the outcomes are there as soon as the calls return.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/gallery/GalleryPicker.h"
#include "tests/unit/gallery/GalleryFiles.h"

namespace zarvo::gallery::test {
namespace {

using Answers = std::vector<std::optional<std::string>>;

class GalleryPick : public GalleryFiles {
  protected:
    PickRequest Request(std::string filter, Answers* into) {
        PickRequest r;
        r.type = filter.starts_with("video")   ? MediaType::Video
                 : filter.starts_with("audio") ? MediaType::Audio
                                               : MediaType::Image;
        r.title = "Select";
        // Moved only now, after the type has been read from it.
        r.filter = std::move(filter);
        r.done = [into](std::optional<std::string> path) { into->push_back(std::move(path)); };
        return r;
    }

    GalleryPicker picker{engine};
    engine::LogCapture log;
};

TEST_F(GalleryPick, AnswerGivesThePathAndCancelGivesNone) {
    const std::string photo = Write("photo.png", PatternPng(4, 4));
    Answers answers;
    std::vector<std::string> opened;
    picker.onPickOpened = [&](const PickRequest& r) { opened.push_back(r.title + " " + r.filter); };

    // The return value tells whether there was an open pick to end.
    EXPECT_FALSE(picker.Answer(photo)) << "nothing is open";
    EXPECT_FALSE(picker.Cancel());

    picker.Pick(Request("image/*", &answers));
    EXPECT_TRUE(picker.picking());
    ASSERT_TRUE(picker.openPick());
    EXPECT_EQ(picker.openPick()->filter, "image/*");
    EXPECT_TRUE(answers.empty()) << "the pick stays open until answered";
    EXPECT_TRUE(picker.Answer(photo));
    EXPECT_FALSE(picker.picking());

    picker.Pick(Request("image/*", &answers));
    EXPECT_TRUE(picker.Cancel());
    EXPECT_FALSE(picker.Cancel()) << "already ended";

    // One entry for each pick, in order: the answered path, then none for the cancelled one. The
    // refused calls before and after added nothing.
    EXPECT_EQ(answers, (Answers{photo, std::nullopt}));
    EXPECT_EQ(opened, (std::vector<std::string>{"Select image/*", "Select image/*"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GalleryPick, ASecondPickCancelsTheFirst) {
    const std::string clip = Write("clip.mp4", "any");
    Answers first, second;
    picker.Pick(Request("image/*", &first));
    // Opening the second pick is what ends the first, with no path, before anything is answered.
    picker.Pick(Request("video/*", &second));
    EXPECT_EQ(first, (Answers{std::nullopt}));
    EXPECT_TRUE(second.empty());
    ASSERT_TRUE(picker.openPick());
    EXPECT_EQ(picker.openPick()->filter, "video/*");
    picker.Answer(clip);
    EXPECT_EQ(first, (Answers{std::nullopt})) << "the cancelled pick hears nothing more";
    EXPECT_EQ(second, (Answers{clip}));
}

TEST_F(GalleryPick, AHostMayAnswerWhileThePickOpens) {
    const std::string photo = Write("photo.jpg", PatternPng(2, 2));  // a PNG under a JPEG name
    Answers answers;
    // Answer is called from inside Pick, so the request must already be open when the hook runs.
    // `r` is read before Answer, which ends the pick it describes.
    picker.onPickOpened = [&](const PickRequest& r) {
        EXPECT_EQ(r.filter, "image/*");
        picker.Answer(photo);
    };
    picker.Pick(Request("image/*", &answers));
    EXPECT_EQ(answers, (Answers{photo}));
    EXPECT_FALSE(picker.picking());
}

// One file offered to one filter. `content` is what is put on disk under `name`, whatever the name
// promises; Missing writes nothing.
struct FilterCase {
    const char* filter;
    const char* name;
    enum { Png, Text, Missing } content;
    bool accepted;
    const char* error;  // start of the error line when refused
};

// Names and contents are crossed on purpose. For images the content decides, so a text named
// fake.png is refused; for video and audio a known extension is enough, in capitals too, as
// clip.MOV shows.
TEST_F(GalleryPick, AnAnswerMustFitTheFilter) {
    const FilterCase cases[] = {
        {"image/*", "a.png", FilterCase::Png, true, ""},
        {"image/*", "IMG_0001", FilterCase::Png, true, ""},  // no extension: the content decides
        {"image/png", "b.PNG", FilterCase::Png, true, ""},
        {"image/*", "fake.png", FilterCase::Text, false, "Picked file is not an image: "},
        {"image/*", "BMW.bmp", FilterCase::Text, false, "Picked file is not an image: "},
        {"image/*", "gone.png", FilterCase::Missing, false, "Picked file does not exist: "},
        {"video/*", "clip.MOV", FilterCase::Text, true,
         ""},  // videos go by name; the player checks
        {"video/*", "notes.txt", FilterCase::Text, false, "Picked file is not a video: "},
        {"video/*", "still.bin", FilterCase::Png, false, "Picked file is not a video: "},
        {"audio/*", "song.m4a", FilterCase::Text, true, ""},
        {"audio/*", "song.png", FilterCase::Png, false, "Picked file is not an audio file: "},
        {"*/*", "notes.txt", FilterCase::Text, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.name);
        std::string path = PathOf(c.name);
        if (c.content == FilterCase::Png) Write(c.name, PatternPng(3, 3));
        // The text starts with "BM", the two bytes that also open a BMP file. Under the name
        // BMW.bmp it would pass a check that looked no further than those.
        if (c.content == FilterCase::Text)
            Write(c.name, std::string("BMW owners' notes, 12 pages\n"));
        // Each case starts with an empty log, so the comparisons below see only its own lines.
        log.Clear();
        Answers answers;
        picker.Pick(Request(c.filter, &answers));
        // True even when the file is refused: the pick was open and has now ended, though without
        // a path.
        EXPECT_TRUE(picker.Answer(path));
        ASSERT_EQ(answers.size(), 1u);
        if (c.accepted) {
            EXPECT_EQ(answers[0], path);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_EQ(answers[0], std::nullopt);
            // Comparing the whole log also proves that a refusal writes one line and no more.
            EXPECT_EQ(log.lines(),
                      (std::vector<engine::LogLine>{{engine::LogKind::Error, c.error + path}}));
        }
    }
}

}  // namespace
}  // namespace zarvo::gallery::test
