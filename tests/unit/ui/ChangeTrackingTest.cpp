/*
 * Checks that assigning a value a property already holds goes unnoticed, while a different value
 * registers. Text and images are watched through a version counter, boxes through the layout's
 * dirty flag. Each test first fixes a starting point, by saving the counters or running the
 * layout, and then compares against it.
 */
#include <gtest/gtest.h>

#include "platform/image/Picture.h"
#include "platform/ui/Enable.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui {
namespace {

using UiChangeTracking = test::UiFixture;

TEST_F(UiChangeTracking, OnlyRealChangesCountForTextAndImages) {
    auto& root = engine.CreateRoot("w");
    auto& text = root.AddComponent<Text>();
    auto& image = root.AddComponent<Image>();
    const auto picture = image::MakePicture(2, 2);

    text.SetText("hi");
    text.fontSize = 20;
    text.color = Colour{1, 0, 0, 1};
    image.SetSprite(picture);
    image.SetColor(Colour{0, 0, 1, 1});
    const auto textVersion = text.changeVersion();
    const auto imageVersion = image.changeVersion();

    // The same values again, the same picture, and a copy of a property: none of it changes.
    text.SetText("hi");
    text.fontSize = 20;
    text.color = Colour{1, 0, 0, 1};
    text.alignment = text.alignment;
    image.SetSprite(picture);
    image.SetColor(Colour{0, 0, 1, 1});
    EXPECT_EQ(text.changeVersion(), textVersion);
    EXPECT_EQ(image.changeVersion(), imageVersion);

    text.bold = true;
    image.SetSprite(image::MakePicture(2, 2));  // equal pixels, another picture
    EXPECT_EQ(text.changeVersion(), textVersion + 1);
    EXPECT_EQ(image.changeVersion(), imageVersion + 1);

    // Switching the component off counts as one more change after bold, and leaves the other
    // properties as they were.
    SetEnabled(text, false);
    EXPECT_EQ(text.changeVersion(), textVersion + 2);
    EXPECT_EQ(text.fontSize, 20);
    EXPECT_EQ(text.alignment, TextAnchor::UpperLeft);
}

TEST_F(UiChangeTracking, OnlyRealChangesToBoxesMarkTheLayoutDirty) {
    auto& rt = EnsureRect(engine.CreateRoot("box"));
    EXPECT_EQ(&EnsureRect(rt.gameObject()), &rt);
    // The layout pass clears the flag, so a flag seen later comes from the lines after this one.
    layout.ForceUpdateCanvases();
    ASSERT_FALSE(layout.dirty());

    rt.anchorMin = rt.anchorMin.get();
    // A fresh box already has this offsetMax, so the assignment changes nothing.
    rt.offsetMax = Vec2{50, 50};
    rt.SetSizeDelta(rt.sizeDelta());
    EXPECT_FALSE(layout.dirty());

    rt.SetSizeDelta({200, 40});  // grows around the middle pivot
    EXPECT_TRUE(layout.dirty());
    // The middle stays put and half the size goes to each side: 200 / 2 = 100 and 40 / 2 = 20.
    EXPECT_EQ(rt.offsetMin, (Vec2{-100, -20}));
    EXPECT_EQ(rt.offsetMax, (Vec2{100, 20}));
    rt.SetAnchoredPosition({10, 0});
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{10, 0}));
    EXPECT_EQ(rt.sizeDelta(), (Vec2{200, 40}));
}

}  // namespace
}  // namespace zarvo::ui
