// The caret and selection of the input field that has the keyboard, drawn on its label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/Picture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSignature.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextAnchor.h"
#include "tests/unit/render/RenderFixture.h"

namespace zarvo::render {
namespace {

using namespace test;
using ui::Rect;

constexpr Rgba8 kBlackPixel{0, 0, 0, 255};

// Blue has to lead red by more than 40 and green by more than 30. White, black and grey have equal
// channels, so the page and the black letters do not count as selection.
bool BlueIsh(Rgba8 p) {
    return p.b > p.r + 40 && p.b > p.g + 30;
}

// The whole surface as one flat byte list, so a single comparison covers every pixel of two
// drawings.
std::vector<std::uint8_t> Pixels(const Surface& s) {
    image::Picture p;
    s.CopyTo(p);
    return p.rgba;
}

// Where two drawings of the same size differ.
Rect DiffBounds(const Surface& a, const Surface& b) {
    // The minimums start above any coordinate and the maximums below, so the first differing pixel
    // sets all four. x1 is still -1 afterwards only if no pixel differed.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
    if (x1 < 0) return {};
    // The far edges are inclusive, hence the + 1: a difference in column 66 alone gives a width of
    // 1, not 0.
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

// One field on a white root: its box at kBox, the label filling it, black text at 20 px.
struct RenderCaret : RenderFixture {
    static constexpr Rect kBox{40, 30, 300, 60};
    // These members are initialised in the order they are declared, and each needs the one above
    // it: the field object hangs under the root, the label under the field object. The fixture's
    // own constructor has by then set the measurer and the canvas size.
    engine::Object& root = Root(400, 120);
    engine::Object& fieldObject = Box(root, kBox, "field");
    ui::InputField& field = fieldObject.AddComponent<ui::InputField>();
    ui::Text& label = Label(fieldObject, {0, 0, kBox.width, kBox.height}, "");

    RenderCaret() { field.textComponent = &label; }

    // How far the caret sits from the start of the line after `s` (its advance).
    float Advance(const std::string& s) {
        // The probe is a root of its own, so it never appears in a drawing of `root`. It takes the
        // label's font size, without which its width would not match the drawn text.
        ui::Text& probe = engine.CreateRoot("probe").AddComponent<ui::Text>();
        probe.fontSize = label.fontSize.get();
        probe.SetText(s);
        return measurer.Measure(probe, -1).x;
    }
    // The caret's bar: the pixels the focused drawing changed from the unfocused one.
    Rect CaretBar(std::size_t caret) {
        // The unfocused drawing comes first, and the same index passed three times means an empty
        // selection, so the caret is all that can differ. The field is left focused on return,
        // which callers may rely on.
        field.SetEditState(false, 0, 0, 0);
        const Surface plain = Draw(root);
        field.SetEditState(true, caret, caret, caret);
        return DiffBounds(plain, Draw(root));
    }
};

TEST_F(RenderCaret, TheCaretIsALineOfTheTextColourAtItsCharacterWhereverTheTextIsAnchored) {
    field.SetText("hello");
    const float width = Advance("hello"), before = Advance("he");
    const float lineHeight = measurer.Measure(label, -1).y;
    struct Case {
        ui::TextAnchor anchor;
        float fx, fy;
    };
    for (const Case c :
         {Case{ui::TextAnchor::UpperLeft, 0, 0}, Case{ui::TextAnchor::MiddleCenter, 0.5f, 0.5f},
          Case{ui::TextAnchor::LowerRight, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        label.alignment = c.anchor;
        const float lineX = kBox.x + (kBox.width - width) * c.fx,
                    lineY = kBox.y + (kBox.height - lineHeight) * c.fy;
        const Rect bar = CaretBar(2);
        // The middle of the bar is compared, since the bar has a width of its own around the
        // character's position.
        EXPECT_NEAR(bar.x + bar.width / 2, lineX + before, 2) << ::testing::PrintToString(bar);
        EXPECT_LE(bar.width, 3) << "a thin line, and nothing at the end of the text";
        EXPECT_NEAR(bar.y, lineY, 3);
        EXPECT_GT(bar.height, lineHeight * 0.8f);
        // CaretBar left the field focused, so this drawing still has the caret. Pure black must
        // reach both the first and the last row of the bar for the heights to agree.
        const Rect black = ColourBounds(Draw(root), kBlackPixel, bar);
        EXPECT_EQ(black.height, bar.height)
            << "solid in the text's colour, glyphs or not around it";
    }
}

TEST_F(RenderCaret, AnEmptyFocusedFieldShowsTheCaretAtTheStartInPlaceOfThePlaceholder) {
    ui::Text& hint = Label(fieldObject, {0, 0, kBox.width, kBox.height}, "Type a keyword");
    field.placeholder = &hint;
    // Text goes in first so that setting the empty string is a change.
    field.SetText("x");
    field.SetText("");  // the field puts the placeholder up
    EXPECT_GT(InkBounds(Draw(root), kWhitePixel).width, 50) << "the placeholder while unfocused";

    field.SetEditState(true, 0, 0, 0);
    // This looks at all the ink and not at a difference from the unfocused drawing, as CaretBar
    // does: the placeholder vanishes with focus, so its letters would count as changed too.
    const Rect ink = InkBounds(Draw(root), kWhitePixel);
    EXPECT_NEAR(ink.x, kBox.x, 1) << ::testing::PrintToString(ink);
    EXPECT_LE(ink.width, 2) << "only the caret";

    field.SetEditState(false, 0, 0, 0);
    EXPECT_GT(InkBounds(Draw(root), kWhitePixel).width, 50) << "the placeholder is back";
}

TEST_F(RenderCaret, TheSelectionIsABlueBandBehindTheSelectedLetters) {
    field.SetText("hello");
    // The caret is at 4 and the selection runs from 1 up to but not including 4, which takes in
    // letters 1, 2 and 3.
    field.SetEditState(true, 4, 1, 4);  // "ell"
    const Surface s = Draw(root);
    const Rect band = BoundsWhere(s, BlueIsh);
    ASSERT_NE(band, Rect{});
    EXPECT_NEAR(band.x, kBox.x + Advance("h"), 2) << ::testing::PrintToString(band);
    EXPECT_NEAR(band.x + band.width, kBox.x + Advance("hell"), 2);
    EXPECT_GT(band.height, measurer.Measure(label, -1).y * 0.8f);
    EXPECT_NE(InkBounds(s, kWhitePixel, {kBox.x, kBox.y, Advance("hell") - 2, kBox.height}), Rect{})
        << "the letters still show";
}

TEST_F(RenderCaret, ASelectionOverTwoLinesCoversOnlyWhatIsSelectedOnEach) {
    field.multiLine = true;
    field.SetText("abc\ndef");
    // The line break counts as a character: c is 2, the break 3 and d 4, so the end, 5, lies just
    // after d.
    field.SetEditState(true, 5, 2, 5);  // "c\nd"
    const Surface s = Draw(root);
    // The label holds two lines here, so half its measured height is one line.
    const float lineHeight = measurer.Measure(label, -1).y / 2;
    // Each strip is as wide as the root, so a band running past the text would be found. A pixel
    // is left out on either side of the line boundary, to keep one line's band out of the other's
    // strip.
    const Rect first = BoundsWhere(s, BlueIsh, {0, kBox.y, 400, lineHeight - 1});
    const Rect second = BoundsWhere(s, BlueIsh, {0, kBox.y + lineHeight + 1, 400, lineHeight - 1});
    EXPECT_NEAR(first.x, kBox.x + Advance("ab"), 2) << ::testing::PrintToString(first);
    EXPECT_NEAR(first.x + first.width, kBox.x + Advance("abc"), 2) << "not out to the box's edge";
    EXPECT_NEAR(second.x, kBox.x, 1) << ::testing::PrintToString(second);
    EXPECT_NEAR(second.x + second.width, kBox.x + Advance("d"), 2);
}

TEST_F(RenderCaret, NoCaretOrSelectionUnlessTheFieldHasTheKeyboardAndTakesInput) {
    field.SetText("hello");
    const std::vector<std::uint8_t> plain = Pixels(Draw(root));
    field.SetEditState(false, 2, 1, 4);
    EXPECT_EQ(Pixels(Draw(root)), plain) << "unfocused";
    field.interactable = false;  // drawn dimmed, as every locked control is
    // Dimming alone changes the pixels, so the locked field needs a reference of its own;
    // comparing with `plain` would fail even with no caret drawn.
    const std::vector<std::uint8_t> locked = Pixels(Draw(root));
    EXPECT_NE(locked, plain);
    field.SetEditState(true, 2, 1, 4);
    EXPECT_EQ(Pixels(Draw(root)), locked) << "focused but locked";
    // The edit state set while locked is still there, so unlocking is enough to bring the caret
    // and selection up.
    field.interactable = true;
    EXPECT_NE(Pixels(Draw(root)), plain);
}

TEST_F(RenderCaret, MovingTheCaretChangesTheSignatureAndRepaints) {
    field.SetText("hello");
    field.SetEditState(true, 2, 2, 2);
    auto& camera = engine.CreateRoot("camera").AddComponent<Camera>();
    camera.target = &root;
    ASSERT_TRUE(camera.Render());
    const std::uint64_t before = RenderSignature(root);
    // Kept as a copy from before the caret moves, to compare with the later output.
    const std::vector<std::uint8_t> pixels = camera.output()->rgba;

    field.SetEditState(true, 2, 2, 2);
    EXPECT_EQ(RenderSignature(root), before) << "the same state is no change";
    EXPECT_FALSE(camera.Render());

    field.SetEditState(true, 5, 5, 5);
    EXPECT_NE(RenderSignature(root), before);
    EXPECT_TRUE(camera.Render());
    EXPECT_NE(camera.output()->rgba, pixels);

    // The caret stays at 5 and only the selection grows from empty to 2..5, so the selection has
    // to count as a change by itself.
    field.SetEditState(true, 5, 2, 5);
    EXPECT_TRUE(camera.Render()) << "a new selection repaints too";
    // One paint at the start, one for the caret and one for the selection; the call that returned
    // false is not counted.
    EXPECT_EQ(camera.renderCount(), 3);
}

}  // namespace
}  // namespace zarvo::render
