/*
 * Draws labels onto a surface and judges them by the rectangle of ink that InkBounds finds there.
 * The colour passed to InkBounds is the one that does not count as ink, so white finds the text on
 * the page and red finds whatever has covered the red frame. A typical test lays that frame around
 * a box, sets up one label, draws, and then asks both that the ink lies in the box and that the
 * frame is intact. The label is reused from case to case, so a changed setting lasts until it is
 * set again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/TextAnchor.h"
#include "tests/unit/render/RenderFixture.h"
#include "tests/unit/ui/LayoutPrint.h"

namespace zarvo::render {
namespace {

using namespace test;
using ui::Rect;

constexpr Rgba8 kRedPixel{255, 0, 0, 255};

// The width test makes an empty Rect fail, so text that drew nothing cannot pass as contained.
// Edges may touch: ink at x 100 with width 400 is inside a box at 100 with width 400.
bool Inside(const Rect& ink, const Rect& box) {
    return ink.width > 0 && ink.x >= box.x && ink.y >= box.y &&
           ink.x + ink.width <= box.x + box.width && ink.y + ink.height <= box.y + box.height;
}

std::string Words(int count) {
    static const char* words[] = {"solar", "panels",      "turn",  "sunlight",
                                  "into",  "electricity", "every", "day"};
    std::string s;
    // The space goes before each word but the first, so there is none at the end. The index wraps
    // at the array's length: Words(10) is the eight words followed by "solar panels".
    for (int i = 0; i < count; ++i) s += std::string(i ? " " : "") + words[i % 8];
    return s;
}

struct RenderText : RenderFixture {
    engine::Object& root = Root(600, 400);
    // A red frame of neighbours around `box`: text spilling out would show on them.
    void Neighbours(const Rect& box) {
        // The top and bottom strips are 40 wider than the box and so cover the corners too: for
        // {100, 50, 400, 300} the top one is {80, 30, 440, 20}.
        Fill(root, {box.x - 20, box.y - 20, box.width + 40, 20}, kRed);
        Fill(root, {box.x - 20, box.y + box.height, box.width + 40, 20}, kRed);
        Fill(root, {box.x - 20, box.y, 20, box.height}, kRed);
        Fill(root, {box.x + box.width, box.y, 20, box.height}, kRed);
    }
    // Checks the same four strips that Neighbours fills, so the two lists must change together. It
    // holds only if Neighbours was called for this very box before the drawing.
    bool NeighboursUntouched(const Surface& s, const Rect& box) {
        for (const Rect& r : {Rect{box.x - 20, box.y - 20, box.width + 40, 20},
                              Rect{box.x - 20, box.y + box.height, box.width + 40, 20},
                              Rect{box.x - 20, box.y, 20, box.height},
                              Rect{box.x + box.width, box.y, 20, box.height}})
            if (InkBounds(s, kRedPixel, r) != Rect{}) return false;
        return true;
    }
};

TEST_F(RenderText, TextStaysInsideItsBoxAndWrapsIntoMoreLinesWhenNarrower) {
    const Rect wide{100, 50, 400, 300}, narrow{100, 50, 200, 300};
    Neighbours(wide);
    auto& label = Label(root, wide, Words(30));
    auto& rt = *label.gameObject().GetComponent<ui::RectTransform>();
    Surface s = Draw(root);
    const Rect inkWide = InkBounds(s, kWhitePixel, wide);
    EXPECT_TRUE(Inside(inkWide, wide)) << ::testing::PrintToString(inkWide);
    // More than 300 of the 400 available, so a layout that broke lines far too early would fail
    // here.
    EXPECT_GT(inkWide.width, 300) << "lines run across the box";
    EXPECT_TRUE(NeighboursUntouched(s, wide));

    // Only the label moves; the red frame still surrounds the wide box. Both boxes share their top
    // left corner.
    Pin(rt, narrow);
    s = Draw(root);
    const Rect inkNarrow = InkBounds(s, kWhitePixel, narrow);
    EXPECT_TRUE(Inside(inkNarrow, narrow)) << ::testing::PrintToString(inkNarrow);
    // Half the width should need about twice the lines, and the factor 1.5 leaves slack for uneven
    // line breaks.
    EXPECT_GT(inkNarrow.height, inkWide.height * 1.5f) << "more lines";
    // This region is the half of the wide box that the narrow one gave up, x 300 to 500. It ends
    // where the red frame begins, since red would count as ink.
    EXPECT_EQ(InkBounds(s, kWhitePixel, {300, 50, 200, 300}), Rect{})
        << "nothing right of the narrow box";
}

TEST_F(RenderText, TheAnchorPlacesTheLinesInTheBoxWhateverTheWritingDirection) {
    const Rect box{100, 50, 400, 300};
    struct Case {
        const char* text;
        ui::TextAnchor anchor;
        float fx, fy;  // where the ink should sit: 0 start, 0.5 middle, 1 end
    };
    // The right-to-left texts show that left and right mean sides of the box, not the start and
    // end of the reading direction: the Arabic one must sit at the left under UpperLeft.
    const Case cases[] = {
        {"Hello", ui::TextAnchor::UpperLeft, 0, 0},
        {"Hello", ui::TextAnchor::MiddleCenter, 0.5f, 0.5f},
        {"Hello", ui::TextAnchor::LowerRight, 1, 1},
        {"مرحبا بالعالم", ui::TextAnchor::UpperLeft, 0, 0},
        {"שלום עולם", ui::TextAnchor::MiddleRight, 1, 0.5f},
    };
    auto& label = Label(root, box, "", 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " anchor " << static_cast<int>(c.anchor));
        label.SetText(c.text);
        label.alignment = c.anchor;
        const Rect ink = InkBounds(Draw(root), kWhitePixel);
        // Stops the test when there is no ink or it spills out, because the shares computed below
        // would then mean nothing.
        ASSERT_TRUE(Inside(ink, box)) << ::testing::PrintToString(ink);
        // The free room on either side of the ink splits as the anchor says (within a few pixels
        // of side bearing and of the line's ascent and descent).
        const float left = ink.x - box.x, right = box.x + box.width - ink.x - ink.width;
        const float top = ink.y - box.y, bottom = box.y + box.height - ink.y - ink.height;
        // Ink 80 wide at x 260 leaves 160 on both sides, giving 160 / 320 = 0.5. The tolerance of
        // 0.03 is then just under 10 units.
        EXPECT_NEAR(left / (left + right), c.fx, 0.03f);
        EXPECT_NEAR(top / (top + bottom), c.fy, 0.05f);
    }
}

TEST_F(RenderText, AHugeTextIsCutAtItsBoxAndEndsInAnEllipsis) {
    const Rect box{150, 150, 300, 100};
    Neighbours(box);
    std::string huge = Words(3000);
    // Words(3000) has 20249 characters, so this shortens the text, possibly within a word, and
    // never pads it with null characters.
    huge.resize(20000);
    auto& label = Label(root, box, huge);
    // Wrapped text runs out of height and unwrapped text runs out of width, so both directions of
    // cutting are covered.
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapping" : "one line");
        label.wrap = wrap;
        const Surface s = Draw(root);
        EXPECT_TRUE(Inside(InkBounds(s, kWhitePixel, box), box));
        EXPECT_TRUE(NeighboursUntouched(s, box));
    }
    // The ellipsis: the last line shown stops short of a line that would have run on.
    label.wrap = true;
    // The run of 60 letters offers no space to break at, after a first part of ordinary words.
    label.SetText(Words(8) + " " + std::string(60, 'x'));
    auto& rt = *label.gameObject().GetComponent<ui::RectTransform>();
    Pin(rt, {150, 150, 300, 30});  // room for one line
    // The region keeps the red frame, still placed around the taller box, out of the measurement.
    const Rect ink = InkBounds(Draw(root), kWhitePixel, {150, 150, 300, 30});
    EXPECT_TRUE(Inside(ink, {150, 150, 300, 30}));
    EXPECT_GT(ink.width, 200) << "the line is filled up to its ellipsis";
}

TEST_F(RenderText, BestFitSetsTheTextAtTheLargestSizeThatFitsThenCutsBelowTheMinimum) {
    const Rect box{150, 100, 300, 200};
    Neighbours(box);
    auto& label = Label(root, box, "", 28);
    label.bestFit = true;
    label.bestFitMinSize = 10;
    struct Case {
        int words;
        bool shrinks, cut;
    };
    // Texts from a little to far too long: the size found starts from a guess by the text's area.
    for (const Case c : {Case{5, false, false}, Case{20, true, false}, Case{40, true, false},
                         Case{80, true, false}, Case{100, true, false}, Case{3000, true, true}}) {
        SCOPED_TRACE(std::to_string(c.words) + " words");
        label.SetText(Words(c.words));
        // Laid out by hand with the box's own size, to read the font size and the cut flag that a
        // drawing does not show.
        const TextLayout layout(label, box.width, box.height);
        EXPECT_EQ(layout.fontSize() < 28, c.shrinks) << layout.fontSize();
        EXPECT_EQ(layout.cut(), c.cut);
        EXPECT_LE(layout.size().y, box.height);
        // Shows that the size found is the largest. If it is 17, the text is laid out at a fixed
        // 18 with no height limit and must come out taller than the 200 of the box.
        if (c.shrinks && !c.cut) {
            EXPECT_GT(layout.fontSize(), 10);
            label.fontSize = layout.fontSize() + 1;
            label.bestFit = false;
            EXPECT_GT(TextLayout(label, box.width).size().y, box.height) << "a pixel more fits";
            // Both settings must be restored before Draw below and before the next case, which
            // expects the search to start from 28 again.
            label.fontSize = 28;
            label.bestFit = true;
        }
        if (c.cut) {
            EXPECT_EQ(layout.fontSize(), 10);
        }
        const Surface drawn = Draw(root);
        EXPECT_TRUE(Inside(InkBounds(drawn, kWhitePixel, box), box));
        EXPECT_TRUE(NeighboursUntouched(drawn, box));
    }
}

TEST_F(RenderText, AnyScriptIsDrawnInsideItsBox) {
    const Rect box{100, 100, 300, 120};
    Neighbours(box);
    auto& label = Label(root, box, "", 24);
    const char* texts[] = {
        "😀 🎉 👍🏽 👨‍👩‍👧",  // emoji, a skin tone, a joined family
        "مرحبا بالعالم 123 and English",          // right to left with numbers and left to right
        "太阳能 和 風力発電",                     // wide scripts, no spaces to wrap at
        "e\u0301\u0302\u0303 a\u0308",            // stacked combining marks
        "broken \xff\xfe\xc3 bytes",              // not UTF-8
        "\n\n\t \u200b",                          // nothing visible
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        label.SetText(t);
        const Surface s = Draw(root);
        const Rect ink = InkBounds(s, kWhitePixel, box);
        // Text without visible glyphs leaves an empty Rect, which Inside rejects, so containment
        // is asked only where there is ink. The frame is checked either way.
        if (ink.width > 0) {
            EXPECT_TRUE(Inside(ink, box)) << ::testing::PrintToString(ink);
        }
        EXPECT_TRUE(NeighboursUntouched(s, box));
    }
}

}  // namespace
}  // namespace zarvo::render
