/*
 * Checks the layout pass on boxes of known size: anchors and offsets, row and column groups, the
 * aspect ratio fitter, scrolling, and when a pass runs at all. Each test builds a small tree under
 * a 1000 x 500 canvas, runs a pass and compares rects that are relative to the nearest box above,
 * with y running down. Most tests force the pass; the one on dirty marking goes through Tick,
 * where a frame runs a pass only if something changed. Anchors and offsets are given with y
 * running up, so the helpers turn the sign.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Enable.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/unit/ui/LayoutPrint.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui {
namespace {

// Opposite corners as anchors and zero offsets make the box equal to its parent's.
void Stretch(RectTransform& rt) {
    rt.anchorMin = Vec2{0, 0};
    rt.anchorMax = Vec2{1, 1};
    rt.offsetMin = Vec2{0, 0};
    rt.offsetMax = Vec2{0, 0};
}

// A box of the given size pinned by its top-left corner at (x, y) from the parent's top-left.
void PinTopLeft(RectTransform& rt, float x, float y, float w, float h) {
    // Both anchors sit on the parent's top-left corner, so the box keeps its size when the
    // parent's changes. For (5, 10, 30, 40) the offsets are (5, -50) and (35, -10).
    rt.anchorMin = Vec2{0, 1};
    rt.anchorMax = Vec2{0, 1};
    rt.offsetMin = Vec2{x, -y - h};
    rt.offsetMax = Vec2{x + w, -y};
}

// The canvas is stretched over the size given to the layout, so boxes directly below it are laid
// out in 1000 x 500.
struct UiLayout : test::UiFixture {
    RectTransform& canvas = EnsureRect(engine.CreateRoot("canvas"));
    UiLayout() {
        layout.SetCanvasSize({1000, 500});
        Stretch(canvas);
    }

    // Makes a child with a fixed size at its parent's top-left corner. A group on the parent then
    // moves it, and resizes it where it controls that axis.
    RectTransform& Box(engine::Object& parent, const char* name, float w, float h) {
        auto& rt = EnsureRect(parent.AddChild(name));
        PinTopLeft(rt, 0, 0, w, h);
        return rt;
    }
};

TEST_F(UiLayout, AnchorsAndOffsetsBecomeBoxesInTheParentWithYDown) {
    auto& panel = EnsureRect(canvas.gameObject().AddChild("panel"));
    panel.anchorMin = Vec2{0.5f, 0};  // right half, 20 in from every edge
    panel.anchorMax = Vec2{1, 1};
    panel.offsetMin = Vec2{20, 20};
    // offsetMax is measured from the upper right anchor, so negative values go inwards. The half
    // from 500 to 1000 becomes x 520 and width 460.
    panel.offsetMax = Vec2{-20, -20};
    auto& plain = panel.gameObject().AddChild("plain");  // no box of its own
    auto& corner = EnsureRect(plain.AddChild("corner"));
    PinTopLeft(corner, 5, 10, 30, 40);
    auto& bottom = EnsureRect(panel.gameObject().AddChild("bottom"));
    // Both anchors are on the bottom edge, so the offsets make a band 50 tall there: in the
    // panel's 460 it starts at 460 - 50 = 410.
    bottom.anchorMin = Vec2{0, 0};
    bottom.anchorMax = Vec2{1, 0};
    bottom.offsetMin = Vec2{0, 0};
    bottom.offsetMax = Vec2{0, 50};

    layout.ForceUpdateCanvases();
    EXPECT_EQ(canvas.rect, (Rect{0, 0, 1000, 500}));
    EXPECT_EQ(panel.rect, (Rect{520, 20, 460, 460}));
    EXPECT_EQ(corner.rect, (Rect{5, 10, 30, 40})) << "relative to the nearest box above";
    EXPECT_EQ(bottom.rect, (Rect{0, 410, 460, 50}));
}

TEST_F(UiLayout, VerticalGroupStacksActiveChildrenInOrderOrReversed) {
    auto& list = EnsureRect(canvas.gameObject().AddChild("list"));
    Stretch(list);
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = Padding{7, 0, 5, 0};
    group.spacing = 10;
    // With control and expansion off, the group only places the children and leaves their sizes
    // alone.
    group.childControlHeight = false;
    group.childForceExpandHeight = false;
    group.childControlWidth = false;
    auto& a = Box(list.gameObject(), "a", 200, 100);
    auto& hidden = Box(list.gameObject(), "hidden", 200, 100);
    auto& b = Box(list.gameObject(), "b", 200, 100);
    auto& c = Box(list.gameObject(), "c", 300, 50);
    // A hidden child takes neither height nor spacing: b comes at 5 + 100 + 10 = 115, straight
    // after a.
    hidden.gameObject().SetActive(false);

    layout.ForceUpdateCanvases();
    EXPECT_EQ(a.rect, (Rect{7, 5, 200, 100}));
    EXPECT_EQ(b.rect, (Rect{7, 115, 200, 100}));
    EXPECT_EQ(c.rect, (Rect{7, 225, 300, 50}));

    // The order turns round but the stack still starts at the top padding: c at 5, b at 5 + 50 +
    // 10 = 65, a at 65 + 100 + 10 = 175.
    group.reverseArrangement = true;
    layout.ForceUpdateCanvases();
    EXPECT_EQ(c.rect, (Rect{7, 5, 300, 50}));
    EXPECT_EQ(b.rect, (Rect{7, 65, 200, 100}));
    EXPECT_EQ(a.rect, (Rect{7, 175, 200, 100}));
}

TEST_F(UiLayout, HorizontalGroupSharesFreeSpaceWhenItControlsAndExpands) {
    auto& row = EnsureRect(canvas.gameObject().AddChild("row"));
    PinTopLeft(row, 0, 0, 330, 60);
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 15;
    group.childAlignment = TextAnchor::MiddleCenter;
    // The height stays at 20, and the middle alignment puts half of the 40 left over above each
    // box.
    group.childControlHeight = false;
    auto& a = Box(row.gameObject(), "a", 50, 20);
    auto& b = Box(row.gameObject(), "b", 100, 20);
    layout.ForceUpdateCanvases();
    // 330 - 15 spacing - 150 natural = 165 spare, half to each slot.
    EXPECT_EQ(a.rect, (Rect{0, 20, 132.5f, 20}));
    // It starts behind a's slot and the spacing, 132.5 + 15, and is 100 + 82.5 wide.
    EXPECT_EQ(b.rect, (Rect{147.5f, 20, 182.5f, 20}));
}

TEST_F(UiLayout, ReverseArrangementSwapsTheChildrensPlaces) {
    auto& row = EnsureRect(canvas.gameObject().AddChild("row"));
    PinTopLeft(row, 0, 0, 400, 50);
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childForceExpandWidth = false;
    group.childControlHeight = false;
    auto& a = Box(row.gameObject(), "a", 100, 50);
    auto& b = Box(row.gameObject(), "b", 200, 50);
    layout.ForceUpdateCanvases();
    EXPECT_EQ(a.rect.x, 0);
    EXPECT_EQ(b.rect.x, 110);
    // b now comes first and takes 200, so a starts at 200 + 10. The 90 left over in the row stay
    // at its right end.
    group.reverseArrangement = true;
    layout.ForceUpdateCanvases();
    EXPECT_EQ(b.rect.x, 0);
    EXPECT_EQ(a.rect.x, 210);
    EXPECT_EQ(a.rect.width, 100) << "sizes stay with their children";
}

// A fixed box asks for its own size, a stretched one for nothing but a share of the room left.
TEST_F(UiLayout, HorizontalGroupSizesChildrenFromWhatTheyAskFor) {
    struct Case {
        const char* what;
        float width;
        bool expand;
        TextAnchor align;
        bool stretchSecond;
        Rect first, second;
    };
    // Padding and spacing take 30, which leaves 370 of 400. A stretched second child gets 370 -
    // 100 = 270. With fixed sizes, 100 are left over: they go before the first child when aligned
    // right, or 50 to each when expansion is forced. At 165 both get half of what they ask for, 50
    // and 85. The group also sets the heights, so boxes made 10 tall come out at 30.
    const Case cases[] = {
        {"room left goes to the stretched child",
         400,
         false,
         TextAnchor::UpperLeft,
         true,
         {10, 0, 100, 30},
         {120, 0, 270, 30}},
        {"fixed sizes, aligned right",
         400,
         false,
         TextAnchor::UpperRight,
         false,
         {110, 0, 100, 30},
         {220, 0, 170, 30}},
        {"forced expansion shares the room",
         400,
         true,
         TextAnchor::UpperLeft,
         false,
         {10, 0, 150, 30},
         {170, 0, 220, 30}},
        // 165 is halfway between what padding and spacing need (30) and what all ask for (300).
        {"too little room shrinks both alike",
         165,
         false,
         TextAnchor::UpperLeft,
         false,
         {10, 0, 50, 30},
         {70, 0, 85, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& rowObject = canvas.gameObject().AddChild("row");
        auto& row = EnsureRect(rowObject);
        PinTopLeft(row, 0, 0, c.width, 30);
        auto& group = rowObject.AddComponent<HorizontalLayoutGroup>();
        group.padding = Padding{10, 10, 0, 0};
        group.spacing = 10;
        group.childForceExpandWidth = c.expand;
        group.childAlignment = c.align;
        auto& first = Box(rowObject, "first", 100, 10);
        auto& second = Box(rowObject, "second", 170, 10);
        // Moving the anchors apart is enough to make the child stretched; the 170 it was made with
        // no longer counts as its wish.
        if (c.stretchSecond) {
            second.anchorMin = Vec2{0, 0};
            second.anchorMax = Vec2{1, 1};
        }
        layout.ForceUpdateCanvases();
        EXPECT_EQ(first.rect, c.first);
        EXPECT_EQ(second.rect, c.second);
        // Each case builds its own row, so the old one goes before the next is laid out on the
        // same canvas.
        engine.Destroy(rowObject);
    }
}

TEST_F(UiLayout, AcrossTheAxisAStretchedChildFillsAndAFixedOneKeepsItsSize) {
    auto& list = EnsureRect(canvas.gameObject().AddChild("list"));
    PinTopLeft(list, 0, 0, 300, 200);
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    // 10 on the left and 20 on the right leave 270, so the fixed box starts at 10 + (270 - 100) /
    // 2 = 95.
    group.padding = Padding{10, 20, 0, 0};
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::UpperCenter;
    auto& fixed = Box(list.gameObject(), "fixed", 100, 40);
    auto& stretched = Box(list.gameObject(), "stretched", 100, 40);
    // The anchors differ in x only: the child stretches across the column but keeps its height of
    // 40.
    stretched.anchorMin = Vec2{0, 1};
    stretched.anchorMax = Vec2{1, 1};
    layout.ForceUpdateCanvases();
    EXPECT_EQ(fixed.rect, (Rect{95, 0, 100, 40})) << "centred in the 270 between the paddings";
    EXPECT_EQ(stretched.rect, (Rect{10, 40, 270, 40}));
}

TEST_F(UiLayout, AspectRatioFitterSizesItsBoxByEachMode) {
    using Mode = AspectRatioFitter::AspectMode;
    // The ratio is width over height. Fitting takes the largest box inside the parent, so 4 gives
    // 400 x 100; enveloping takes the smallest that covers it, so 4 gives 800 x 200 and sticks out
    // by 200 on each side. The other modes keep one side of the box's own 100 x 50 and work out
    // the other. The box stays centred on (200, 100) throughout.
    struct Case {
        Mode mode;
        float ratio;
        Rect expected;
    };
    // In a 400 x 200 parent; the box's own anchors give 100 x 50 around (200, 100).
    const Case cases[] = {
        {Mode::FitInParent, 4, {0, 50, 400, 100}},
        {Mode::FitInParent, 1, {100, 0, 200, 200}},
        {Mode::EnvelopeParent, 1, {0, -100, 400, 400}},
        {Mode::EnvelopeParent, 4, {-200, 0, 800, 200}},
        {Mode::WidthControlsHeight, 0.5f, {150, 0, 100, 200}},
        {Mode::HeightControlsWidth, 4, {100, 75, 200, 50}},
        {Mode::None, 4, {150, 75, 100, 50}},
        {Mode::FitInParent, 0, {150, 75, 100, 50}},  // no ratio: left alone
    };
    auto& parent = EnsureRect(canvas.gameObject().AddChild("parent"));
    PinTopLeft(parent, 0, 0, 400, 200);
    auto& box = EnsureRect(parent.gameObject().AddChild("box"));
    box.offsetMin = Vec2{-50, -25};
    box.offsetMax = Vec2{50, 25};
    auto& fitter = box.gameObject().AddComponent<AspectRatioFitter>();
    // All cases share one box, so None must also undo the 200 x 50 left by the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " ratio " << c.ratio);
        fitter.aspectMode = c.mode;
        fitter.SetAspectRatio(c.ratio);
        layout.ForceUpdateCanvases();
        EXPECT_EQ(box.rect, c.expected);
    }
}

TEST_F(UiLayout, SwitchingAGroupOffAndOnMarksDirtyAndTheNextFramePassPlacesChildrenAnew) {
    auto& list = EnsureRect(canvas.gameObject().AddChild("list"));
    Stretch(list);
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    group.childControlHeight = false;
    group.childControlWidth = false;
    Box(list.gameObject(), "a", 100, 40);
    auto& b = Box(list.gameObject(), "b", 100, 40);
    // The first frame lays out the new tree and clears the dirty mark, which the checks below
    // start from.
    Tick(0.1);
    EXPECT_EQ(b.rect.y, 40);
    EXPECT_FALSE(layout.dirty());

    // Passes are counted from here: one for switching off, one for switching on and one for hiding
    // the child, hence passes + 3 at the end.
    const int passes = layout.framePassCount();
    Tick(0.1);
    EXPECT_EQ(layout.framePassCount(), passes) << "nothing changed: no pass";

    SetEnabled(group, false);
    EXPECT_TRUE(layout.dirty());
    Tick(0.1);
    EXPECT_EQ(layout.framePassCount(), passes + 1);
    EXPECT_EQ(b.rect.y, 0) << "back at its own anchors";

    // Setting the state it already has must not mark the layout dirty, or it would cost a pass for
    // nothing.
    SetEnabled(group, false);  // no change
    EXPECT_FALSE(layout.dirty());
    SetEnabled(group, true);
    EXPECT_TRUE(layout.dirty());
    b.rect = Rect{};  // would stay wrong if the pass did not run
    Tick(0.1);
    EXPECT_EQ(b.rect, (Rect{0, 40, 100, 40}));

    // Hiding a child moves the next one up though no property changed.
    list.gameObject().GetChild(0)->SetActive(false);
    // Changing a child's active state sets no dirty mark; the next frame still finds the change
    // and runs a pass.
    EXPECT_FALSE(layout.dirty());
    Tick(0.1);
    EXPECT_EQ(layout.framePassCount(), passes + 3);
    EXPECT_EQ(b.rect.y, 0);
}

TEST_F(UiLayout, ScrollPositionMovesContentInsideItsViewport) {
    auto& scrollObject = canvas.gameObject().AddChild("scroll");
    auto& viewport = EnsureRect(scrollObject.AddChild("viewport"));
    PinTopLeft(viewport, 0, 0, 300, 400);
    auto& content = EnsureRect(viewport.gameObject().AddChild("content"));
    PinTopLeft(content, 0, 0, 300, 1000);
    auto& scroll = scrollObject.AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;

    // Forced passes are counted from here. The two updates and the one rebuild below make three.
    const int forced = layout.passCount();
    layout.ForceUpdateCanvases();
    EXPECT_EQ(content.rect.y, 0) << "starts at the top";

    // The position runs from 1 at the top to 0 at the bottom and is held to that range. The
    // content can travel 1000 - 400 = 600, so 0 gives y -600 and 0.5 gives -300.
    scroll.SetVerticalNormalizedPosition(-2);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0);
    // Rebuilding from the content also applies the scroll rect that sits above it in the tree.
    layout.ForceRebuildLayoutImmediate(content);
    EXPECT_EQ(content.rect.y, -600) << "bottom of the content at the bottom of the viewport";

    scroll.SetVerticalNormalizedPosition(0.5f);
    layout.ForceUpdateCanvases();
    EXPECT_EQ(content.rect.y, -300);
    EXPECT_EQ(layout.passCount(), forced + 3);
}

}  // namespace
}  // namespace zarvo::ui
