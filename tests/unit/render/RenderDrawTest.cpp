/*
 * Draws small object trees offscreen and checks single pixels and the bounds of what was painted
 * against values worked out by hand. Most tests build a root, add boxes to it and call Draw, which
 * lays everything out before it paints, so a property changed between two draws shows in the
 * second. Two tests deal with state that outlives a drawing: the shared renderer's texture cache,
 * whose counters are compared with readings taken earlier in the test, and a surface that is
 * painted twice. Tests that run through a table of cases build fresh roots for each case and
 * destroy them at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/image/Picture.h"
#include "platform/render/TextureVersion.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "tests/unit/render/RenderFixture.h"
#include "tests/unit/ui/LayoutPrint.h"

namespace zarvo::render {

// gtest finds this overload through the argument's type, so it stays outside the unnamed namespace
// below. The casts print the channels as numbers; an 8-bit channel would otherwise come out as a
// character.
inline void PrintTo(const Rgba8& p, std::ostream* os) {
    *os << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

namespace {

using namespace test;
using ui::Rect;

constexpr Rgba8 kRedPixel{255, 0, 0, 255}, kBluePixel{0, 0, 255, 255};

// Within one step on every channel (rounding differs between blending paths).
bool Near(Rgba8 a, Rgba8 b) {
    // The channels widen to int before the subtraction, so 0 - 1 is -1 and not 255.
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 &&
           std::abs(a.a - b.a) <= 1;
}

using RenderDraw = RenderFixture;

TEST_F(RenderDraw, AColouredImageFillsExactlyItsBox) {
    auto& root = Root(100, 80);
    Fill(root, {10, 20, 30, 40}, kRed);
    const Surface s = Draw(root);
    // The bounds alone would still match if there were holes inside the box; the second probe,
    // which looks for anything not red within it, rules those out.
    EXPECT_EQ(InkBounds(s, kWhitePixel), (Rect{10, 20, 30, 40}));
    EXPECT_EQ(InkBounds(s, kRedPixel, {10, 20, 30, 40}), Rect{})
        << "every pixel inside is the colour";
}

TEST_F(RenderDraw, LaterChildrenDrawOnTopAndCanvasGroupsMultiplyTheAlphaBelowThem) {
    struct Case {
        const char* what;
        float outer, inner;
        bool innerIgnoresParents;
        std::uint8_t grey;  // black on white at the resulting alpha
    };
    // Black at alpha a over white leaves 255 * (1 - a): 0.5 gives 127.5, so 128, and 0.5 * 0.5 =
    // 0.25 gives 191.25, so 191. In the third case the outer 0.1 must drop out and leave 0.5;
    // multiplied in, it would give 0.05 and a nearly white 242.
    const Case cases[] = {
        {"one group at half", 0.5f, 1, false, 128},
        {"half of half", 0.5f, 0.5f, false, 191},
        {"a group that ignores the ones above", 0.1f, 0.5f, true, 128},
        {"nothing shows at zero", 0, 1, false, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& root = Root(100, 100);
        Fill(root, {0, 0, 50, 50}, kBlue);
        Fill(root, {25, 25, 50, 50}, kRed);  // later: on top of the blue
        engine::Object& outer = Box(root, {0, 0, 100, 100}, "outer");
        outer.AddComponent<ui::CanvasGroup>().alpha = c.outer;
        engine::Object& inner = Box(outer, {0, 0, 100, 100}, "inner");
        auto& group = inner.AddComponent<ui::CanvasGroup>();
        group.alpha = c.inner;
        group.ignoreParentGroups = c.innerIgnoresParents;
        Fill(inner, {80, 80, 20, 20}, kBlack);
        const Surface s = Draw(root);
        // (30, 30) lies where the two fills overlap and (10, 10) in the blue alone. Neither is
        // under a group, so they must match exactly, while the blended grey may be off by one.
        EXPECT_EQ(s.Pixel(30, 30), kRedPixel);
        EXPECT_EQ(s.Pixel(10, 10), kBluePixel);
        EXPECT_PRED2(Near, s.Pixel(90, 90), (Rgba8{c.grey, c.grey, c.grey, 255}));
        engine.Destroy(root);
    }
}

// A control that cannot be worked is drawn at half strength, its label with it, and at full
// strength again once it can.
TEST_F(RenderDraw, AControlThatIsNotInteractableIsDrawnDimmed) {
    auto& root = Root(100, 100);
    engine::Object& control = Box(root, {0, 0, 100, 100}, "control");
    control.AddComponent<ui::Image>().SetColor(kBlack);
    auto& button = control.AddComponent<ui::Button>();
    // The label is a child without a button of its own, so its dimming has to come from the
    // parent.
    Fill(control, {40, 40, 20, 20}, kBlue);  // its label
    button.interactable = false;
    Surface s = Draw(root);
    EXPECT_PRED2(Near, s.Pixel(10, 10), (Rgba8{128, 128, 128, 255}));
    // Each layer is blended by itself: the black control first turns the white to 128, then blue
    // at half over that gives 128 / 2 = 64 for red and green and 64 + 127.5 = 191.5 for blue.
    // Fading the control and label as one flat image would give 128, 128, 255 instead.
    EXPECT_PRED2(Near, s.Pixel(50, 50), (Rgba8{64, 64, 191, 255}));
    button.interactable = true;
    s = Draw(root);
    EXPECT_EQ(s.Pixel(10, 10), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(s.Pixel(50, 50), kBluePixel);
}

TEST_F(RenderDraw, ASpriteKeepsItsProportionsWhenAskedAndIsTintedByTheColour) {
    auto& root = Root(100, 100);
    auto& image = Fill(root, {0, 0, 100, 100}, kWhite);
    image.SetSprite(image::MakePicture(200, 100, 0xFF00FFFF));  // magenta, twice as wide as tall
    // A 200 x 100 picture in a 100 x 100 box is scaled by 0.5 to 100 x 50, which leaves 25 above
    // and 25 below.
    image.preserveAspect = true;
    Surface s = Draw(root);
    EXPECT_EQ(InkBounds(s, kWhitePixel), (Rect{0, 25, 100, 50})) << "letterboxed above and below";
    EXPECT_EQ(s.Pixel(50, 50), (Rgba8{255, 0, 255, 255}));

    image.preserveAspect = false;
    // The tint multiplies channel by channel: (255, 0, 255) times (1, 0, 0) is pure red. Finding
    // nothing but red therefore shows the tint and the stretching at once.
    image.SetColor({1, 0, 0, 1});  // magenta times red
    s = Draw(root);
    EXPECT_EQ(InkBounds(s, kRedPixel), Rect{}) << "stretched over the whole box";
}

TEST_F(RenderDraw, ARawImageFitsEvenExtremePicturesInsideItsFrame) {
    struct Case {
        int width, height;
        Rect box;  // the fitted box inside the 544 x 464 frame at (40, 30)
    };
    // The first picture is limited by the frame's height: 464 wide, so x is 40 + (544 - 464) / 2 =
    // 80. The others are limited by its width: at 40 : 1 the height is 544 / 40 = 13.6 and y is 30
    // + (464 - 13.6) / 2 = 255.2; at 10 : 1 they are 54.4 and 234.8.
    const Case cases[] = {{1, 1, {80, 30, 464, 464}},
                          {8000, 200, {40, 255.2f, 544, 13.6f}},
                          {20000, 2000, {40, 234.8f, 544, 54.4f}}};  // a panorama, drawn reduced
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto& root = Root(624, 524);
        engine::Object& frame = Box(root, {40, 30, 544, 464}, "frame");
        engine::Object& view = frame.AddChild("view");
        Stretch(ui::EnsureRect(view));
        view.AddComponent<ui::RawImage>().SetTexture(
            image::MakePicture(c.width, c.height, 0x0000FFFF));
        auto& fitter = view.AddComponent<ui::AspectRatioFitter>();
        fitter.aspectMode = ui::AspectRatioFitter::AspectMode::FitInParent;
        fitter.SetAspectRatio(static_cast<float>(c.width) / static_cast<float>(c.height));
        const Surface s = Draw(root);
        // Read after Draw, since the layout runs there. The rect is relative to the frame, so the
        // frame's own 40 and 30 are added below.
        const Rect fitted = view.GetComponent<ui::RectTransform>()->rect;
        EXPECT_FLOAT_EQ(fitted.x + 40, c.box.x);
        EXPECT_FLOAT_EQ(fitted.y + 30, c.box.y);
        EXPECT_FLOAT_EQ(fitted.width, c.box.width);
        EXPECT_FLOAT_EQ(fitted.height, c.box.height);
        // Box edges can fall between pixels: one from 255.2 to 268.8 may touch rows 255 to 268, so
        // the vertical limits are rounded outwards to 255 and 269.
        const Rect ink = InkBounds(s, kWhitePixel);
        EXPECT_GE(ink.x, c.box.x);
        EXPECT_GE(ink.y, std::floor(c.box.y));
        EXPECT_LE(ink.x + ink.width, c.box.x + c.box.width);
        EXPECT_LE(ink.y + ink.height, std::ceil(c.box.y + c.box.height));
        EXPECT_EQ(s.Pixel(static_cast<int>(c.box.x + c.box.width / 2),
                          static_cast<int>(c.box.y + c.box.height / 2)),
                  kBluePixel);
        engine.Destroy(root);
    }
}

TEST_F(RenderDraw, AViewportClipsItsContentAndPositionZeroShowsTheContentsBottom) {
    auto& root = Root(200, 300);
    engine::Object& scrollObject = Box(root, {50, 100, 100, 100}, "scroll");
    engine::Object& viewport = scrollObject.AddChild("viewport");
    Stretch(ui::EnsureRect(viewport));
    engine::Object& content = Box(viewport, {0, 0, 100, 300}, "content");
    Fill(content, {0, 0, 100, 100}, kRed);
    // The middle band is as white as the root, so any of it inside the viewport would make the ink
    // bounds smaller than the viewport.
    Fill(content, {0, 100, 100, 100}, kWhite);
    Fill(content, {0, 200, 100, 100}, kBlue);
    auto& scroll = scrollObject.AddComponent<ui::ScrollRect>();
    scroll.viewport = viewport.GetComponent<ui::RectTransform>();
    scroll.content = content.GetComponent<ui::RectTransform>();

    Surface s = Draw(root);
    EXPECT_EQ(InkBounds(s, kWhitePixel), (Rect{50, 100, 100, 100}))
        << "nothing drawn outside the viewport";
    EXPECT_EQ(s.Pixel(100, 150), kRedPixel) << "the top shows first";

    // The content is 300 tall in a viewport of 100, so its end is reached 200 further down, where
    // the blue band fills the viewport exactly.
    scroll.SetVerticalNormalizedPosition(0);
    s = Draw(root);
    EXPECT_EQ(InkBounds(s, kWhitePixel), (Rect{50, 100, 100, 100}));
    EXPECT_EQ(InkBounds(s, kBluePixel, {50, 100, 100, 100}), Rect{})
        << "only the bottom band shows";
}

TEST_F(RenderDraw, APictureIsConvertedOnceForAllItsBoxesAndDroppedWithIt) {
    TextureCache& cache = SharedRenderer().textures();
    auto& root = Root(100, 100);
    auto picture = image::MakePicture(4, 4, 0x00FF00FF);
    for (float x : {0.f, 50.f}) Fill(root, {x, 0, 50, 50}, kWhite).SetSprite(picture);
    // The cache belongs to the shared renderer and not to this test, so only the change from this
    // reading means anything.
    const int before = cache.conversions();
    Draw(root);
    Draw(root);
    // Two boxes drawn twice make four uses of the picture but a single conversion.
    EXPECT_EQ(cache.conversions(), before + 1);

    picture->rgba.assign(picture->rgba.size(), 0xFF);  // rewritten in place and said so
    // After the mark, the next drawing converts once more, again for both boxes together. Every
    // byte is now 0xFF, which is opaque white.
    MarkTextureChanged(picture);
    const Surface s = Draw(root);
    EXPECT_EQ(cache.conversions(), before + 2);
    EXPECT_EQ(s.Pixel(25, 25), kWhitePixel);

    const std::size_t held = cache.size();
    // Both boxes and the local reference have to let go of the picture; the cache size is then
    // checked after one more drawing.
    for (auto& child : root.children()) child->GetComponent<ui::Image>()->SetSprite(nullptr);
    picture.reset();
    Draw(root);
    EXPECT_EQ(cache.size(), held - 1) << "the copy goes with the picture";
}

// A surface drawn into again shows only the new drawing, whether or not the new root's own
// background covers every pixel (an opaque one leaves nothing to clear first), and says rightly
// whether it is opaque (the export encodes an opaque page as it is).
TEST_F(RenderDraw, ARedrawnSurfaceKeepsNothingOfTheDrawingBefore) {
    struct Case {
        const char* what;
        float width, height;
        ui::Colour background;
        float groupAlpha;
        double scale;  // pixels a drawing unit
    };
    const Case cases[] = {
        {"an opaque background over all of it", 100, 80, kBlue, 1, 1},
        {"a translucent background", 100, 80, {0, 0, 1, 0.5f}, 1, 1},
        {"an opaque background under a translucent group", 100, 80, kBlue, 0.5f, 1},
        {"an opaque background over part of it", 60, 50, kBlue, 1, 1},
        {"an opaque background over part of it at half density", 100, 80, kBlue, 1, 0.5},
        {"an opaque background at double density", 100, 80, kBlue, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& before = Root(100, 80, kRed);
        Fill(before, {10, 10, 30, 30}, kBlack);
        layout.ForceUpdateCanvases();
        // Draw would make a new surface each time, so this test lays out and renders by itself to
        // paint twice into the same one.
        Surface reused(100, 80);
        ASSERT_TRUE(SharedRenderer().Render(before, reused));
        before.SetActive(false);

        auto& after = Root(c.width, c.height, c.background);
        if (c.groupAlpha < 1) after.AddComponent<ui::CanvasGroup>().alpha = c.groupAlpha;
        Fill(after, {20, 20, 10, 10}, {1, 1, 1, 0.5f});
        layout.ForceUpdateCanvases();
        Surface fresh(100, 80);
        // The scale changes how much of the 100 x 80 surface the root covers: at 0.5 a 100 x 80
        // root fills only 50 x 40 pixels, and at 2 it reaches past the edges. Both surfaces need
        // the same scale to be comparable.
        reused.SetScale(c.scale, c.scale);
        fresh.SetScale(c.scale, c.scale);
        ASSERT_TRUE(SharedRenderer().Render(after, reused));
        ASSERT_TRUE(SharedRenderer().Render(after, fresh));
        int differing = 0;
        bool opaque = true;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) {
                differing += reused.Pixel(x, y) != fresh.Pixel(x, y);
                // The expected answer comes from the fresh surface's pixels: one alpha below 255
                // anywhere makes it not opaque.
                opaque = opaque && fresh.Pixel(x, y).a == 255;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(reused.Opaque(), opaque);
        reused.Clear();
        EXPECT_FALSE(reused.Opaque()) << "cleared, it is transparent";
        engine.Destroy(before);
        engine.Destroy(after);
        engine.Frame();
    }
}

}  // namespace
}  // namespace zarvo::render
