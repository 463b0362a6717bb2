/*
 * Checks layouts whose sizes come from their content: wrapped text, fitted boxes and scrolled
 * lists. The fixture hands the engine a measurer with round numbers, so each expected box can be
 * worked out by hand. A test builds boxes under a 2000 x 1000 canvas, forces a layout pass and
 * compares the resulting rects, which are relative to the parent with y running down. Property
 * changes are followed by another pass before the rects are read again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/unit/ui/LayoutPrint.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui {
namespace {

// Every character 10 wide, lines 20 tall, wrapping anywhere; no text takes no room.
struct GridMeasurer : TextMeasurer {
    // Counts every call, empty texts included, so a test can tell a fresh measurement from a
    // remembered one.
    int calls = 0;
    Vec2 Measure(const Text& text, float maxWidth) override {
        ++calls;
        if (text.text().empty()) return {};
        const float width = 10.f * static_cast<float>(text.text().size());
        // A negative maxWidth means no limit, so the text stays on one line.
        if (maxWidth < 0 || width <= maxWidth) return {width, 20};
        // At least one character goes on a line, which also keeps the division below from dividing
        // by zero. 30 characters in 200 give 20 a line and so {200, 40}.
        const float perLine = std::max(1.f, std::floor(maxWidth / 10));
        return {perLine * 10, 20 * std::ceil(static_cast<float>(text.text().size()) / perLine)};
    }
};

// Places a box by its top-left corner, with x and y measured right and down from the parent's
// top-left. Offsets run upwards, hence the minus signs: (50, 50, 200, 300) becomes offsetMin (50,
// -350) and offsetMax (250, -50).
void Pin(RectTransform& rt, float x, float y, float w, float h) {
    rt.anchorMin = Vec2{0, 1};
    rt.anchorMax = Vec2{0, 1};
    rt.offsetMin = Vec2{x, -y - h};
    rt.offsetMax = Vec2{x + w, -y};
}

// With the anchors on opposite corners and no offsets, the box takes the whole of its parent and
// follows its size.
void Stretch(RectTransform& rt) {
    rt.anchorMin = Vec2{0, 0};
    rt.anchorMax = Vec2{1, 1};
    rt.offsetMin = Vec2{0, 0};
    rt.offsetMax = Vec2{0, 0};
}

struct UiLayoutContent : test::UiFixture {
    GridMeasurer measurer;
    RectTransform& canvas = EnsureRect(engine.CreateRoot("canvas"));
    UiLayoutContent() {
        // The engine gets a pointer to the fixture's own measurer, so measurer.calls counts what
        // the layout passes ask for.
        engine.facilities().textMeasurer = &measurer;
        layout.SetCanvasSize({2000, 1000});
        Stretch(canvas);
    }

    RectTransform& Box(engine::Object& parent, const char* name, float w, float h) {
        auto& rt = EnsureRect(parent.AddChild(name));
        Pin(rt, 0, 0, w, h);
        return rt;
    }
    // The 10 x 10 box is just a start; the tests let a group, a fitter or their own anchors set
    // the size that counts.
    Text& Label(engine::Object& parent, const char* name, int characters) {
        auto& label = Box(parent, name, 10, 10).gameObject().AddComponent<Text>();
        label.SetText(std::string(static_cast<std::size_t>(characters), 'x'));
        return label;
    }
    static RectTransform& RectOf(const engine::Component& c) {
        return *c.gameObject().GetComponent<RectTransform>();
    }
};

TEST_F(UiLayoutContent, LabelsInAColumnTakeTheHeightTheirWidthNeedsAndTheColumnFitsThem) {
    auto& column = Box(canvas.gameObject(), "column", 200, 10);
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The labels start at 4, b follows at 4 + 40 + 5 = 49,
    // and the column ends at 49 + 20 + 6 = 75.
    group.padding = Padding{0, 0, 4, 6};
    group.spacing = 5;
    group.childForceExpandHeight = false;
    column.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    column.pivot = Vec2{0, 1};  // grows downwards from its top
    auto& a = Label(column.gameObject(), "a", 30);
    auto& b = Label(column.gameObject(), "b", 10);

    layout.ForceUpdateCanvases();
    EXPECT_EQ(RectOf(a).rect, (Rect{0, 4, 200, 40})) << "300 wide of text in 200: two lines";
    EXPECT_EQ(RectOf(b).rect, (Rect{0, 49, 200, 20}));
    EXPECT_EQ(column.rect, (Rect{0, 0, 200, 75}));

    // At 100 wide, a needs three lines: b moves to 4 + 60 + 5 = 69 and the column grows to 69 + 20
    // + 6 = 95. The height of 10 given here is overruled by the fitter.
    column.SetSizeDelta({100, 10});
    layout.ForceUpdateCanvases();
    EXPECT_EQ(RectOf(a).rect.height, 60) << "narrower: more lines";
    EXPECT_EQ(RectOf(b).rect.y, 69);
    EXPECT_EQ(column.rect.height, 95);

    b.SetText("");
    layout.ForceRebuildLayoutImmediate(RectOf(a));  // the column above is rebuilt too
    // The empty label has no height but still gets its spacing: 4 + 60 + 5 + 0 + 6 = 75.
    EXPECT_EQ(column.rect.height, 75);
}

TEST_F(UiLayoutContent, AFittedLabelTakesItsTextsSizeAroundItsPivot) {
    auto& label = Label(canvas.gameObject(), "label", 12);
    label.wrap = false;
    auto& rt = RectOf(label);
    Pin(rt, 100, 100, 50, 50);  // pivot in the middle, at (125, 125)
    auto& fitter = rt.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    layout.ForceUpdateCanvases();
    // Twelve characters measure 120 x 20, and half of that on each side of (125, 125) starts at
    // (65, 115).
    EXPECT_EQ(rt.rect, (Rect{65, 115, 120, 20}));

    label.wrap = true;  // a label sizing its own width has nothing to wrap against
    // With the pivot in the top-left corner, the corner at (100, 100) stays put and the box grows
    // right and down from it.
    rt.pivot = Vec2{0, 1};
    layout.ForceUpdateCanvases();
    EXPECT_EQ(rt.rect, (Rect{100, 100, 120, 20}));

    // The label's minimum width is 0 whatever its text, so this fit collapses the box.
    fitter.horizontalFit = ContentSizeFitter::FitMode::MinSize;
    layout.ForceUpdateCanvases();
    EXPECT_EQ(rt.rect.width, 0);
}

TEST_F(UiLayoutContent, MeasurementsAreRememberedUntilTheLabelChanges) {
    auto& column = Box(canvas.gameObject(), "column", 200, 100);
    column.gameObject().AddComponent<VerticalLayoutGroup>();
    auto& label = Label(column.gameObject(), "a", 30);
    layout.ForceUpdateCanvases();
    // The test compares against this count instead of a fixed number, so it does not depend on how
    // often one pass measures a label.
    const int calls = measurer.calls;
    EXPECT_GT(calls, 0);
    layout.ForceUpdateCanvases();
    EXPECT_EQ(measurer.calls, calls);
    label.SetText("other");
    layout.ForceUpdateCanvases();
    EXPECT_GT(measurer.calls, calls);
}

// The slide page's row: a column of wrapping text beside a picture holder that stretches.
TEST_F(UiLayoutContent, AWrappingColumnAndAStretchedHolderShareARowEvenly) {
    auto& row = Box(canvas.gameObject(), "row", 1136, 464);
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // 1136 less 48 leaves 1088, so 544 for each, and the holder starts at 544 + 48 = 592. The
    // 20000 that the text would take on one line must not tip that split.
    group.spacing = 48;
    auto& column = EnsureRect(row.gameObject().AddChild("column"));
    Stretch(column);
    column.gameObject().AddComponent<VerticalLayoutGroup>();
    auto& text = Label(column.gameObject(), "text", 2000);  // far wider than the row on one line
    Stretch(RectOf(text));
    auto& holder = EnsureRect(row.gameObject().AddChild("holder"));
    Stretch(holder);

    layout.ForceUpdateCanvases();
    EXPECT_EQ(column.rect, (Rect{0, 0, 544, 464}));
    EXPECT_EQ(holder.rect, (Rect{592, 0, 544, 464}));
    EXPECT_EQ(RectOf(text).rect, (Rect{0, 0, 544, 464}))
        << "overflowing text is held to its column";

    group.reverseArrangement = true;
    layout.ForceUpdateCanvases();
    EXPECT_EQ(holder.rect.x, 0);
    EXPECT_EQ(column.rect.x, 592);

    // An inactive child loses its spacing along with its share, so the column gets the full 1136.
    holder.gameObject().SetActive(false);
    layout.ForceUpdateCanvases();
    EXPECT_EQ(column.rect, (Rect{0, 0, 1136, 464}));
}

TEST_F(UiLayoutContent, ScrollContentSizedByItsListShowsItsBottomAtZero) {
    auto& scrollObject = canvas.gameObject().AddChild("scroll");
    auto& viewport = EnsureRect(scrollObject.AddChild("viewport"));
    Pin(viewport, 50, 50, 200, 300);
    auto& list = EnsureRect(viewport.gameObject().AddChild("list"));
    list.anchorMin = Vec2{0, 1};  // a band along the viewport's top, pivot in its middle
    list.anchorMax = Vec2{1, 1};
    list.offsetMin = Vec2{0, -100};
    list.offsetMax = Vec2{0, 0};
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    list.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = scrollObject.AddComponent<ScrollRect>();
    scroll.viewport = &viewport;
    scroll.content = &list;
    for (const char* name : {"a", "b"}) Box(list.gameObject(), name, 200, 100);

    // Growing from 100 to 200 around its middle would put the list's top at -50; the scroll rect
    // brings it back to 0.
    layout.ForceUpdateCanvases();
    EXPECT_EQ(list.rect, (Rect{0, 0, 200, 200}))
        << "shorter than the viewport: kept inside, at the top";
    // In a list shorter than its viewport this position moves nothing, but it is kept: once five
    // boxes make the list 500 tall, it gives 300 - 500 = -200.
    scroll.SetVerticalNormalizedPosition(0);
    layout.ForceUpdateCanvases();
    EXPECT_EQ(list.rect.y, 0);

    for (const char* name : {"c", "d", "e"}) Box(list.gameObject(), name, 200, 100);
    layout.ForceUpdateCanvases();
    EXPECT_EQ(list.rect, (Rect{0, -200, 200, 500})) << "its bottom at the viewport's bottom";
    scroll.SetVerticalNormalizedPosition(1);
    layout.ForceUpdateCanvases();
    EXPECT_EQ(list.rect.y, 0);
}

}  // namespace
}  // namespace zarvo::ui
