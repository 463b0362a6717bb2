#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "services/DeckShape.h"
#include "tests/unit/services/StandInFixture.h"

namespace zarvo::test {
namespace {

// The defaulted comparison lets a Size be compared with the optional from JpegSize; an empty
// optional equals no Size, so bytes that cannot be read fail the check.
struct Size {
    int width;
    int height;
    bool operator==(const Size&) const = default;
};

// Width and height from the first start-of-frame segment, if the bytes look like a JPEG file
// (start and end markers, a chain of well-formed segments up to the frame).
std::optional<Size> JpegSize(const std::string& data) {
    // char may be signed, and then 0xFF would read as -1 and match no marker; the cast gives 0 to
    // 255.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    // The size test comes first because the marker checks, here and at the end of the data, index
    // from both ends.
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return std::nullopt;
    if (byte(data.size() - 2) != 0xFF || byte(data.size() - 1) != 0xD9) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= data.size() && byte(at) == 0xFF) {
        const unsigned marker = byte(at + 1);
        // Big-endian length, which counts its own two bytes but not the two marker bytes.
        const std::size_t length = byte(at + 2) * 256u + byte(at + 3);
        if (marker >= 0xC0 && marker <= 0xC3 && at + 9 <= data.size()) {
            // The frame stores height before width, after one precision byte. Bytes 02 80 at
            // offset 7 give a width of 2 * 256 + 128 = 640.
            return Size{byte(at + 7) * 256 + byte(at + 8), byte(at + 5) * 256 + byte(at + 6)};
        }
        // Steps over marker and segment: a segment at 2 with length 16 puts the next marker at 20.
        // Even a length of 0 moves on by 2, so the loop ends.
        at += 2 + length;
    }
    return std::nullopt;
}

using StandInImage = StandInTest;

TEST_F(StandInImage, DrawsAJpegForThePrompt) {
    const auto reply = Get("/prompt/a+lighthouse+at+night?nologo=true");
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.contentType, "image/jpeg");
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(JpegSize(reply.body), (Size{512, 512}));
    EXPECT_EQ(server.RequestCount("image"), 1);
}

TEST_F(StandInImage, HonoursAndBoundsTheRequestedSize) {
    struct Case {
        const char* query;
        Size size;
    };
    // Numbers are clamped to 16..2048, so 3 becomes 16 and 90000 becomes 2048. Text that is no
    // number leaves the default 512, whereas -40 is a number and is raised to 16.
    for (const auto& c :
         {Case{"&width=320&height=200", {320, 200}}, Case{"&width=3&height=90000", {16, 2048}},
          Case{"&width=wide", {512, 512}}, Case{"&height=-40", {512, 16}}}) {
        const auto reply = Get(std::string("/prompt/kites?nologo=true") + c.query);
        ASSERT_EQ(reply.status, 200) << c.query;
        EXPECT_EQ(JpegSize(reply.body), c.size) << c.query;
    }
}

TEST_F(StandInImage, PictureFollowsTheDecodedPrompt) {
    const auto picture = [&](const std::string& escaped) {
        return Get("/prompt/" + escaped + "?nologo=true").body;
    };
    const auto redCat = picture("red+cat");
    EXPECT_EQ(picture("red%20cat"), redCat) << "'+' and %20 both stand for a blank";
    EXPECT_NE(picture("red%2Bcat"), redCat) << "an escaped plus is a plus";
    EXPECT_NE(picture("blue+dog"), redCat);
    // Asked again after other prompts, so the picture may not depend on the order or count of
    // requests.
    EXPECT_EQ(picture("red+cat"), redCat);
}

// A deck shape set: the chat's deck has that many slides, and every picture is the one size,
// the same bytes whatever the prompt or the size asked for.
class StandInDeckShape : public StandInTest {
  protected:
    StandInDeckShape()
        : StandInTest({.deck = {.contentSlides = 12, .pictureWidth = 640, .pictureHeight = 480}}) {}
};

TEST_F(StandInDeckShape, ServesItsSlidesAndOnePictureSize) {
    const auto reply = Chat("tides");
    ASSERT_EQ(reply.status, 200) << reply.body;
    // The message content is itself JSON held in a string, so it takes a second parse to reach the
    // slides.
    const auto content = nlohmann::json::parse(reply.body)["choices"][0]["message"]["content"];
    EXPECT_EQ(nlohmann::json::parse(content.get<std::string>())["slides"].size(), 12u);

    const auto first = Get("/prompt/moon?nologo=true");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(JpegSize(first.body), (Size{640, 480}));
    for (const char* target :
         {"/prompt/sea+shore?nologo=true", "/prompt/moon?nologo=true&width=100&height=90"}) {
        const auto other = Get(target);
        ASSERT_EQ(other.status, 200) << target;
        EXPECT_EQ(other.body, first.body) << target;
    }
    EXPECT_EQ(Get("/prompt/moon").status, 400) << "the request is still checked";
}

TEST(StandInDeckShapeText, ParsesSlidesAndPictureSizes) {
    struct Case {
        const char* text;
        bool slidesOk;
        bool sizeOk;
    };
    // Both parsers get every text, so a slide count must also be refused as a size and the
    // reverse. The edges are 1 and 200 for slides, 16 and 8192 for each side of a picture.
    for (const auto& c :
         {Case{"1", true, false}, Case{"200", true, false}, Case{"0", false, false},
          Case{"201", false, false}, Case{"-3", false, false}, Case{"4000x3000", false, true},
          Case{"16x8192", false, true}, Case{"15x100", false, false},
          Case{"100x8193", false, false}, Case{"x100", false, false}, Case{"100x", false, false},
          Case{"100x100x1", false, false}, Case{"", false, false}, Case{" 12", false, false}}) {
        // -1 lies outside both accepted ranges, so an output that was written to can be told from
        // one left alone.
        int slides = -1, width = -1, height = -1;
        EXPECT_EQ(services::ParseContentSlides(c.text, slides), c.slidesOk) << c.text;
        EXPECT_EQ(services::ParsePictureSize(c.text, width, height), c.sizeOk) << c.text;
        if (!c.sizeOk) {
            EXPECT_EQ(width, -1) << "a refused size leaves the old one: " << c.text;
        }
    }
}

}  // namespace
}  // namespace zarvo::test
