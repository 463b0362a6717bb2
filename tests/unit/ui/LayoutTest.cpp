#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Enable.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui {
namespace {

void Stretch(RectTransform& rt) {
    rt.anchorMin = Vec2{0, 0};
    rt.anchorMax = Vec2{1, 1};
    rt.offsetMin = Vec2{0, 0};
    rt.offsetMax = Vec2{0, 0};
}

// A box of the given size pinned by its top-left corner at (x, y) from the parent's top-left.
void PinTopLeft(RectTransform& rt, float x, float y, float w, float h) {
    rt.anchorMin = Vec2{0, 1};
    rt.anchorMax = Vec2{0, 1};
    rt.offsetMin = Vec2{x, -y - h};
    rt.offsetMax = Vec2{x + w, -y};
}

struct UiLayout : test::UiFixture {
    RectTransform& canvas = EnsureRect(engine.CreateRoot("canvas"));
    UiLayout() {
        LayoutSystem::SetCanvasSize({1000, 500});
        Stretch(canvas);
    }
    ~UiLayout() override { LayoutSystem::SetCanvasSize({1920, 1080}); }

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
    panel.offsetMax = Vec2{-20, -20};
    auto& plain = panel.gameObject().AddChild("plain");  // no box of its own
    auto& corner = EnsureRect(plain.AddChild("corner"));
    PinTopLeft(corner, 5, 10, 30, 40);
    auto& bottom = EnsureRect(panel.gameObject().AddChild("bottom"));
    bottom.anchorMin = Vec2{0, 0};
    bottom.anchorMax = Vec2{1, 0};
    bottom.offsetMin = Vec2{0, 0};
    bottom.offsetMax = Vec2{0, 50};

    LayoutSystem::ForceUpdateCanvases();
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
    group.childControlHeight = false;
    group.childForceExpandHeight = false;
    group.childControlWidth = false;
    auto& a = Box(list.gameObject(), "a", 200, 100);
    auto& hidden = Box(list.gameObject(), "hidden", 200, 100);
    auto& b = Box(list.gameObject(), "b", 200, 100);
    auto& c = Box(list.gameObject(), "c", 300, 50);
    hidden.gameObject().SetActive(false);

    LayoutSystem::ForceUpdateCanvases();
    EXPECT_EQ(a.rect, (Rect{7, 5, 200, 100}));
    EXPECT_EQ(b.rect, (Rect{7, 115, 200, 100}));
    EXPECT_EQ(c.rect, (Rect{7, 225, 300, 50}));

    group.reverseArrangement = true;
    LayoutSystem::ForceUpdateCanvases();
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
    group.childControlHeight = false;
    auto& a = Box(row.gameObject(), "a", 50, 20);
    auto& b = Box(row.gameObject(), "b", 100, 20);
    LayoutSystem::ForceUpdateCanvases();
    // 330 - 15 spacing - 150 natural = 165 spare, half to each slot.
    EXPECT_EQ(a.rect, (Rect{0, 20, 132.5f, 20}));
    EXPECT_EQ(b.rect, (Rect{147.5f, 20, 182.5f, 20}));
}

TEST_F(UiLayout, SwitchingAGroupOffAndOnMarksDirtyAndTheNextFramePassPlacesChildrenAnew) {
    LayoutSystem::Install(engine);
    auto& list = EnsureRect(canvas.gameObject().AddChild("list"));
    Stretch(list);
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    group.childControlHeight = false;
    group.childControlWidth = false;
    Box(list.gameObject(), "a", 100, 40);
    auto& b = Box(list.gameObject(), "b", 100, 40);
    Tick(0.1);
    EXPECT_EQ(b.rect.y, 40);
    EXPECT_FALSE(LayoutSystem::dirty());

    const int passes = LayoutSystem::framePassCount();
    Tick(0.1);
    EXPECT_EQ(LayoutSystem::framePassCount(), passes) << "nothing changed: no pass";

    SetEnabled(group, false);
    EXPECT_TRUE(LayoutSystem::dirty());
    Tick(0.1);
    EXPECT_EQ(LayoutSystem::framePassCount(), passes + 1);
    EXPECT_EQ(b.rect.y, 0) << "back at its own anchors";

    SetEnabled(group, false);  // no change
    EXPECT_FALSE(LayoutSystem::dirty());
    SetEnabled(group, true);
    EXPECT_TRUE(LayoutSystem::dirty());
    b.rect = Rect{};  // would stay wrong if the pass did not run
    Tick(0.1);
    EXPECT_EQ(b.rect, (Rect{0, 40, 100, 40}));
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

    const int forced = LayoutSystem::passCount();
    LayoutSystem::ForceUpdateCanvases();
    EXPECT_EQ(content.rect.y, 0) << "starts at the top";

    scroll.SetVerticalNormalizedPosition(-2);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0);
    LayoutSystem::ForceRebuildLayoutImmediate(content);
    EXPECT_EQ(content.rect.y, -600) << "bottom of the content at the bottom of the viewport";

    scroll.SetVerticalNormalizedPosition(0.5f);
    LayoutSystem::ForceUpdateCanvases();
    EXPECT_EQ(content.rect.y, -300);
    EXPECT_EQ(LayoutSystem::passCount(), forced + 3);
}

}  // namespace
}  // namespace zarvo::ui
