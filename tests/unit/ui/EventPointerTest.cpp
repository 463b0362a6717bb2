// Pointers through the event system: which control a press lands on, clicks, slider drags,
// wheel and drag scrolling, and focus moving with clicks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/input/Raycast.h"
#include "tests/unit/ui/EventFixture.h"

namespace zarvo::ui {
namespace {

using UiEventClick = test::EventFixture;
using UiEventSlider = test::EventFixture;
using UiEventFocus = test::EventFixture;

// A button inside a panel, over another button that fills the same screen box.
struct ClickScene {
    engine::Object& canvas;
    engine::Object& panel;
    Button& target;
    int targetClicks = 0, belowClicks = 0;
};

// Each case builds the same two overlapping buttons, lets setUp change the scene, then sends one
// press and one lift and compares both counters. The row "on top" is the baseline with no change.
TEST_F(UiEventClick, OnlyTheTopmostUsableControlUnderBothEndsOfTheClickRuns) {
    // The target's screen box is (150, 240) 200 x 100: its own box plus its panel's offset.
    constexpr float kX = 250, kY = 290;
    struct Case {
        const char* name;
        void (*setUp)(test::EventFixture&, ClickScene&);
        int target, below;
        // Empty means the pointer lifts where it was pressed.
        std::optional<Vec2> liftAt = std::nullopt;
    };
    const Case cases[] = {
        {"on top", [](test::EventFixture&, ClickScene&) {}, 1, 0},
        {"a picture child bubbles up to it",
         [](test::EventFixture&, ClickScene& s) {
             // The picture fills the target and lies over it, but has no control of its own, so
             // the press goes up to the button that holds it.
             test::EventFixture::Panel(s.target.gameObject(), "Icon", 0, 0, 200, 100);
         },
         1, 0},
        {"a label over it does not block",
         [](test::EventFixture&, ClickScene& s) {
             // Box adds no Image, so the only thing drawn here is the text, and text does not stop
             // a press.
             test::EventFixture::Box(s.canvas, "Label", 0, 0, 720, 1280)
                 .AddComponent<Text>()
                 .SetText("hi");
         },
         1, 0},
        {"covered by a later sibling",
         [](test::EventFixture&, ClickScene& s) {
             // Added to the canvas after the panel, so it lies on top. It takes the press without
             // being a button, and no parent of it is one, so neither counter moves.
             test::EventFixture::Panel(s.canvas, "Cover", 0, 0, 720, 1280);
         },
         0, 0},
        {"covered by an overlay root",
         [](test::EventFixture& f, ClickScene&) {
             test::EventFixture::Panel(f.Root("Overlay"), "Shade", 0, 0, 720, 1280);
         },
         0, 0},
        {"an offscreen root over it is not on the screen",
         [](test::EventFixture& f, ClickScene&) {
             // The fixture names only "Canvas" and "Overlay" as screen roots, so a root with
             // another name is left out of the search even though its box covers everything.
             test::EventFixture::Panel(f.Root("PageCanvas"), "Page", 0, 0, 720, 1280);
         },
         1, 0},
        {"not interactable (still covers what is below)",
         [](test::EventFixture&, ClickScene& s) { s.target.interactable = false; }, 0, 0},
        {"a group forbids interaction",
         [](test::EventFixture&, ClickScene& s) {
             // Compare with the next case: a group that forbids interaction still catches the
             // press, so the button below gets nothing either.
             s.panel.AddComponent<CanvasGroup>().interactable = false;
         },
         0, 0},
        {"a group lets pointers through to what is below",
         [](test::EventFixture&, ClickScene& s) {
             // This lets the press through the panel and the target alike, so it reaches the
             // button below.
             s.panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         0, 1},
        {"a group lower down ignoring the one above blocks again",
         [](test::EventFixture&, ClickScene& s) {
             s.panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
             // The target's own group cuts it off from the panel's, so the target catches presses
             // again while the panel around it does not.
             s.target.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         1, 0},
        {"lifted outside it", [](test::EventFixture&, ClickScene&) {}, 0, 0, Vec2{kX + 150, kY}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& canvas = Root("Canvas");
        int below = 0;
        // The same screen box as the target, 100 + 50 = 150 and 200 + 40 = 240, but directly on
        // the canvas. It must be added before the panel to lie below it.
        ButtonAt(canvas, "Below", 150, 240, 200, 100, &below);
        auto& panel = Panel(canvas, "Panel", 100, 200, 400, 300);
        int clicks = 0;
        ClickScene scene{canvas, panel, ButtonAt(panel, "Target", 50, 40, 200, 100, &clicks)};
        c.setUp(*this, scene);

        events.PointerDown(kX, kY);
        // In the lifted outside case x becomes 250 + 150 = 400. The target ends at 350 and the
        // panel at 500, so the lift lands on the panel and the click is dropped.
        const Vec2 up = c.liftAt.value_or(Vec2{kX, kY});
        events.PointerUp(up.x, up.y);
        Run();
        EXPECT_EQ(clicks, c.target);
        EXPECT_EQ(below, c.below);

        // The pointers are copied out first so that the loop does not walk engine.roots() while
        // Destroy works on it. Without this clearing, objects of one case would still cover those
        // of the next.
        std::vector<engine::Object*> roots;
        for (auto& r : engine.roots()) roots.push_back(r.get());
        for (auto* r : roots) engine.Destroy(*r);
    }
}

TEST_F(UiEventClick, BoxesAreFoundWhereTheirParentsPutThemOnTheScreen) {
    auto& canvas = Root("Canvas");
    auto& plain = canvas.AddChild("NoBoxOfItsOwn");  // passes its parent's box through
    auto& panel = Panel(plain, "Panel", 100, 200, 400, 300);
    int clicks = 0;
    auto& button = ButtonAt(panel, "Button", 50, 40, 200, 100, &clicks);
    // Hit is asked directly, without Run, so the boxes have to be laid out here first.
    layout.ForceUpdateCanvases();
    EXPECT_EQ(events.Hit({150, 240}), &button.gameObject()) << "its top-left corner";
    // The box ends at 150 + 200 = 350 and 240 + 100 = 340, and those edges are not part of it.
    // Half a unit inside still hits the button.
    EXPECT_EQ(events.Hit({349.5f, 339.5f}), &button.gameObject());
    EXPECT_EQ(events.Hit({350, 290}), &panel) << "right edge belongs to the neighbour";
    Click(100, 90);  // where the button's own box would be, read as a screen box
    EXPECT_EQ(clicks, 0);
    Click(200, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventClick, ATogglePressFlipsItAndEventsWaitForTheInputPhase) {
    auto& canvas = Root("Canvas");
    auto& toggle = Panel(canvas, "Toggle", 0, 0, 100, 100).AddComponent<Toggle>();
    events.PointerDown(50, 50);
    events.PointerUp(50, 50);
    EXPECT_FALSE(toggle.isOn()) << "queued until a frame runs";
    Run();
    EXPECT_TRUE(toggle.isOn());
    Click(50, 50);
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(UiEventSlider, DraggingSetsTheValueFromTheXPositionOnceForEachChange) {
    auto& canvas = Root("Canvas");
    // The track runs from x = 100 to 300, so with a maximum of 10 the value is (x - 100) / 20
    // before rounding.
    auto& slider = Box(canvas, "Slider", 100, 500, 200, 40).AddComponent<Slider>();
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    events.PointerDown(152, 520);  // 26 % of the way: 2.6 rounds to 3
    events.PointerMove(155, 530);  // 2.75: still 3
    events.PointerMove(200, 900);  // held, the pointer may leave the box: 5
    events.PointerMove(200, 100);
    events.PointerMove(900, 520);  // past the right end: the maximum
    events.PointerUp(-50, 520);    // lifted past the left end: the minimum
    events.PointerMove(200, 520);  // no longer held
    // All seven events wait in the queue and are applied in order by this one frame.
    Run();
    // Just four entries: the moves that gave 3 and 5 a second time changed nothing, and the move
    // after the lift was ignored.
    EXPECT_EQ(seen, (std::vector<float>{3, 5, 10, 0}));

    slider.interactable = false;
    events.PointerDown(200, 520);
    events.PointerUp(200, 520);
    Run();
    // An unlocked slider would have gone to 5 here.
    EXPECT_EQ(slider.value(), 0);
}

// A 400 x 300 viewport at (100, 100) onto 1300 units of content with a row button in it, over a
// button on the canvas where the content runs past the viewport.
struct UiEventScroll : test::EventFixture {
    // The members build the scene in the order they are declared, and each uses earlier ones.
    // "Below" comes before "Scroll" so that the scroll view lies on top of it.
    engine::Object& canvas = Root("Canvas");
    int belowClicks = 0, rowClicks = 0;
    Button& below = ButtonAt(canvas, "Below", 100, 450, 400, 80, &belowClicks);
    ScrollRect& scroll = Box(canvas, "Scroll", 100, 100, 400, 300).AddComponent<ScrollRect>();
    engine::Object& viewport = Panel(scroll.gameObject(), "Viewport", 0, 0, 400, 300);
    // 1300 units of content in a view of 300 leave 1000 to scroll, so one unit moves the position
    // by 0.001.
    engine::Object& content = Panel(viewport, "Content", 0, 0, 400, 1300);
    // At the start the row covers y = 200 to 280 on the screen: 100 for the view plus 100 inside
    // the content.
    Button& row = ButtonAt(content, "Row", 0, 100, 400, 80, &rowClicks);

    UiEventScroll() {
        scroll.horizontal = false;
        scroll.viewport = viewport.GetComponent<RectTransform>();
        scroll.content = content.GetComponent<RectTransform>();
        layout.ForceUpdateCanvases();
    }
    // 1 is the top of the content, where each test starts, and 0 the bottom.
    float position() const { return scroll.verticalNormalizedPosition(); }
};

TEST_F(UiEventScroll, TheWheelOverTheViewMovesTheContentByCanvasUnitsAndClamps) {
    struct Step {
        Vec2 at;
        float dy;
        float position;
    };
    // The steps build on each other, as the position carries over: 1 - 0.25 = 0.75, then down to
    // 0, then up by 100 / 1000 to 0.1, where the last two leave it.
    const Step steps[] = {
        {{300, 240}, -250, 0.75f},  // over the row: the scroll view above it scrolls
        {{300, 240}, -2000, 0},     // over the content now: clamped at the bottom
        {{300, 240}, 100, 0.1f},   {{600, 240}, 500, 0.1f},  // beside the view
        {{300, 480}, 500, 0.1f},  // below the viewport, where the hidden content lies
    };
    for (const Step& s : steps) {
        events.Wheel(s.at.x, s.at.y, s.dy);
        Run();
        EXPECT_NEAR(position(), s.position, 1e-5f) << s.at.x << ", " << s.at.y << " by " << s.dy;
    }
}

TEST_F(UiEventScroll, ContentOutsideTheViewportTakesNoClicks) {
    Click(300, 490);
    EXPECT_EQ(belowClicks, 1) << "the content's box reaches here, but it is not shown";
    events.Wheel(300, 240, -250);
    Run();
    // 200 - 250 = -50, so the row's box covers y = -50 to 30 and the click at y = 10 falls inside
    // it. Only the cut at the viewport's edge keeps the row from running.
    ASSERT_EQ(input::ScreenRect(row.gameObject())->y, -50) << "the row now sits above the viewport";
    Click(300, 10);
    EXPECT_EQ(rowClicks, 0);
}

TEST_F(UiEventScroll, ADragPastTheThresholdScrollsWithThePointerAndCancelsTheClick) {
    events.PointerDown(300, 240);
    events.PointerMove(303, 235);  // a jitter within the threshold
    events.PointerUp(303, 235);
    Run();
    EXPECT_EQ(rowClicks, 1);
    EXPECT_EQ(position(), 1);

    events.PointerDown(300, 240);
    // The whole way from the press counts once the drag starts, with nothing taken off for the
    // threshold: 10 / 1000 = 0.01.
    events.PointerMove(300, 230);
    Run();
    EXPECT_NEAR(position(), 0.99f, 1e-5f) << "the content follows from where it was pressed";
    events.PointerMove(300, 140);
    Run();
    EXPECT_NEAR(position(), 0.9f, 1e-5f);
    // After 100 units of drag the row covers y = 100 to 180. Press and lift are thus on the same
    // button, and only the drag stops the click.
    ASSERT_EQ(events.Hit({300, 140}), &row.gameObject()) << "the row came along under the pointer";
    events.PointerUp(300, 140);
    Run();
    EXPECT_EQ(rowClicks, 1) << "a drag is no click";
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(UiEventScroll, ASliderInTheViewKeepsTheDragToItself) {
    auto& slider = Box(content, "Slider", 0, 0, 400, 40).AddComponent<Slider>();
    // The slider was added after the fixture's own layout pass, so it needs another one before it
    // can be hit.
    layout.ForceUpdateCanvases();
    events.PointerDown(100, 110);
    events.PointerMove(400, 190);
    events.PointerUp(400, 190);
    Run();
    // The track runs from x = 100 to 500, so 400 is (400 - 100) / 400 = 0.75 of the default range.
    EXPECT_NEAR(slider.value(), 0.75f, 1e-5f);
    EXPECT_EQ(position(), 1);
}

TEST_F(UiEventFocus, ClicksMoveTheKeyboardBetweenFieldsAndEndTheEditOnTheOneLeft) {
    auto& canvas = Root("Canvas");
    auto& first = FieldAt(canvas, "First", 0, 0, 720, 80);
    auto& second = FieldAt(canvas, "Second", 0, 100, 720, 80);
    int clicks = 0;
    ButtonAt(canvas, "Button", 0, 200, 720, 80, &clicks);
    std::vector<std::string> ended;
    // Both listeners write to one list, so it also shows the order in which the edits ended.
    first.onEndEdit.AddListener([&](std::string) { ended.push_back("first"); });
    second.onEndEdit.AddListener([&](std::string) { ended.push_back("second"); });

    Click(10, 10);
    EXPECT_EQ(events.focused(), &first);
    Click(20, 20);
    EXPECT_EQ(events.focused(), &first) << "clicking the focused field keeps it";
    Click(10, 110);
    EXPECT_EQ(events.focused(), &second);
    // The edit ends when the button is pressed, before its click runs.
    events.PointerDown(10, 210);
    Run();
    EXPECT_EQ(events.focused(), nullptr);
    // One entry for each field left; the second click on the first field ended nothing.
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
    events.PointerUp(10, 210);
    Run();
    EXPECT_EQ(clicks, 1);

    Click(10, 10);
    Click(10, 1000);  // empty canvas
    EXPECT_EQ(events.focused(), nullptr);
    // The third entry is the first field again, left by the click on the empty canvas.
    EXPECT_EQ(ended.size(), 3u);

    second.interactable = false;
    Click(10, 110);
    EXPECT_EQ(events.focused(), nullptr) << "a locked field takes no keyboard";
}

}  // namespace
}  // namespace zarvo::ui
