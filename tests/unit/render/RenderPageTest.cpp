#include <gtest/gtest.h>

#include <string>

#include "platform/image/Picture.h"
#include "tests/unit/render/PageReplica.h"
#include "tests/unit/render/RenderFixture.h"
#include "tests/unit/ui/LayoutPrint.h"

namespace zarvo::render {
namespace {

using namespace test;
using ui::Rect;

constexpr Rgba8 kPictureBlue{0x20, 0x40, 0xC0, 0xFF};

std::string Paragraph(int words) {
    std::string s;
    for (int i = 0; i < words; ++i) s += i % 5 ? "light " : "solar ";
    return s;
}

struct RenderPage : RenderFixture {
    PageReplica page = PageReplica::Build(engine);
    image::PictureRef picture = image::MakePicture(400, 300, 0x2040C0FF);  // 4 : 3
};

TEST_F(RenderPage, ThePictureSitsOnTheRightWhileTheBoxsToggleIsOnAndOnTheLeftWhenNot) {
    struct Case {
        bool toggleOn;
        Rect picture, text;  // where each half of the row is, on the 1280 x 720 page
    };
    // The row spans x 72..1208 below the title; each half is 544 wide with 48 between. The picture
    // fills its half's width: 544 x 408, centred in the 464 high row.
    const Case cases[] = {{true, {664, 228, 544, 408}, {72, 200, 544, 464}},
                          {false, {72, 228, 544, 408}, {664, 200, 544, 464}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggleOn ? "toggle on" : "toggle off");
        page.ShowSlide("Solar energy", Paragraph(200), picture, c.toggleOn);
        const Surface s = Draw(*page.canvas);
        EXPECT_EQ(s.width(), 1280);
        EXPECT_EQ(s.height(), 720);
        EXPECT_EQ(ColourBounds(s, kPictureBlue), c.picture);
        const Rect text = InkBounds(s, kWhitePixel, c.text);
        EXPECT_GT(text.width, 400) << "the paragraph fills its half";
        EXPECT_GT(text.height, 300);
        EXPECT_EQ(ColourBounds(s, kPictureBlue, c.text), Rect{});
        EXPECT_NE(InkBounds(s, kWhitePixel, {72, 56, 1136, 128}), Rect{}) << "the title";
    }
}

TEST_F(RenderPage, ATitleOnlySlideShowsItsTitleCentredAndNoPicture) {
    page.ShowSlide("Solar energy", Paragraph(20), picture, true);
    Draw(*page.canvas);
    page.ShowTitleOnly("Thank you");
    const Surface s = Draw(*page.canvas);
    EXPECT_EQ(ColourBounds(s, kPictureBlue), Rect{});
    const Rect ink = InkBounds(s, kWhitePixel);
    EXPECT_NEAR(ink.x + ink.width / 2, 640, 3);
    EXPECT_NEAR(ink.y + ink.height / 2, 360, 8);  // glyphs sit a little off the line's middle
    EXPECT_LT(ink.height, 80) << "one line of the title and nothing else";
}

}  // namespace
}  // namespace zarvo::render
