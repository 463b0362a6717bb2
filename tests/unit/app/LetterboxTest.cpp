// The canvas in the window: where it lands for each shape and density of window, the way back
// from mouse points to canvas units, and the window's first size.
#include <gtest/gtest.h>

#include "app/Letterbox.h"

namespace zarvo::app {
namespace {

// The canvas is 9:16, so a box 450 wide and 800 high holds it at 450 / 720 = 0.625 pixels a unit.
constexpr ui::Vec2 kPhone{720, 1280};

TEST(AppLetterbox, FitsTheCanvasWholeAndCentredWithBarsOnTheSidesLeftOver) {
    struct Expect {
        int x, y, w, h;
    };
    // The dw x dh size is in pixels and ww x wh in window points. At 1000 x 800 the height is the
    // tighter limit: 800 / 1280 = 0.625, the box is 450 wide, and half of the 550 left over puts
    // it at x = 275.
    const struct {
        const char* what;
        int dw, dh, ww, wh;
        // In whole pixels: a leftover of 451 - 450 = 1 cannot be halved, and the box stays at x =
        // 0.
        Expect box;
    } cases[] = {
        {"exact 9:16", 450, 800, 450, 800, {0, 0, 450, 800}},
        {"too wide: bars left and right", 1000, 800, 1000, 800, {275, 0, 450, 800}},
        {"too tall: bars above and below", 450, 1000, 450, 1000, {0, 100, 450, 800}},
        {"twice the pixels of the points", 900, 1600, 450, 800, {0, 0, 900, 1600}},
        {"odd leftover", 451, 800, 451, 800, {0, 0, 450, 800}},
    };
    for (const auto& c : cases) {
        const Letterbox box = FitCanvas(kPhone, c.dw, c.dh, c.ww, c.wh);
        EXPECT_EQ(box.x, c.box.x) << c.what;
        EXPECT_EQ(box.y, c.box.y) << c.what;
        EXPECT_EQ(box.width, c.box.w) << c.what;
        EXPECT_EQ(box.height, c.box.h) << c.what;
        EXPECT_FLOAT_EQ(box.scaleX, c.box.w / 720.f) << c.what;
    }
    EXPECT_TRUE(FitCanvas(kPhone, 0, 0, 0, 0).empty()) << "a minimized window";
}

TEST(AppLetterbox, MousePointsComeBackAsCanvasUnits) {
    struct Case {
        const char* what;
        int dw, dh, ww, wh;
        float px, py;     // window point
        // Not clamped to the canvas: a point on the left bar gives (175 - 275) / 0.625 = -160.
        // With 2000 pixels over 1000 points, point 500 is pixel 1000, less the bar of 550, over a
        // scale of 1.25: 360.
        ui::Vec2 canvas;  // where it lands
    };
    const Case cases[] = {
        {"centre", 450, 800, 450, 800, 225, 400, {360, 640}},
        {"top-left corner", 450, 800, 450, 800, 0, 0, {0, 0}},
        {"behind the left bar", 1000, 800, 1000, 800, 175, 400, {-160, 640}},
        {"right of the bar", 1000, 800, 1000, 800, 275 + 45, 80, {72, 128}},
        {"under the top bar", 450, 1000, 450, 1000, 45, 100 + 400, {72, 640}},
        {"high density: points are half the pixels", 900, 1600, 450, 800, 225, 400, {360, 640}},
        {"high density with bars", 2000, 1600, 1000, 800, 275 + 225, 400, {360, 640}},
    };
    for (const Case& c : cases) {
        const ui::Vec2 at = FitCanvas(kPhone, c.dw, c.dh, c.ww, c.wh).ToCanvas(c.px, c.py);
        EXPECT_NEAR(at.x, c.canvas.x, 0.01) << c.what;
        EXPECT_NEAR(at.y, c.canvas.y, 0.01) << c.what;
    }
}

TEST(AppLetterbox, TheFirstWindowIsPortraitAndFitsTheDisplay) {
    struct Case {
        const char* what;
        int usableW, usableH;
        WindowSize expected;
    };
    // On the short display 0.9 x 728 = 655.2, and 9/16 of that is 368.55, hence 369 x 655. A width
    // taken from the rounded 655 would come to 368.
    const Case cases[] = {
        {"roomy display", 2560, 1400, {450, 800}},
        {"short display: 90 % of its height", 1366, 728, {369, 655}},
        {"narrow display: 90 % of its width", 400, 1400, {360, 640}},
        {"no display size known", 0, 0, {450, 800}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialWindowSize(kPhone, c.usableW, c.usableH), c.expected) << c.what;
}

}  // namespace
}  // namespace zarvo::app
