/*
 * Fits a canvas into a drawable area at one scale, centres it, and keeps the offsets and factors
 * that take window points back to canvas units. FitCanvas fills a Letterbox, and ToCanvas reads
 * that box for each point, so the box has to be computed again when the window or drawable size
 * changes. InitialWindowSize stands apart and picks a window of the canvas's proportions before
 * there is a drawable area to fit.
 */
#include "app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace zarvo::app {

ui::Vec2 Letterbox::ToCanvas(float windowX, float windowY) const {
    const float px = windowX * pixelsPerPointX, py = windowY * pixelsPerPointY;
    return {(px - static_cast<float>(x)) / scaleX, (py - static_cast<float>(y)) / scaleY};
}

Letterbox FitCanvas(ui::Vec2 canvas, int drawableWidth, int drawableHeight, int windowWidth,
                    int windowHeight) {
    Letterbox box;
    // The empty box returned here keeps its scales at 1, so ToCanvas can still divide by them.
    if (canvas.x <= 0 || canvas.y <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return box;
    const float scale = std::min(static_cast<float>(drawableWidth) / canvas.x,
                                 static_cast<float>(drawableHeight) / canvas.y);
    // A 1080x1920 canvas in 1000x800 pixels gets scale 0.4167, a 450x800 box and x = 275. At least
    // one pixel a side keeps both scales above zero.
    box.width = std::clamp(static_cast<int>(std::lround(canvas.x * scale)), 1, drawableWidth);
    box.height = std::clamp(static_cast<int>(std::lround(canvas.y * scale)), 1, drawableHeight);
    box.x = (drawableWidth - box.width) / 2;
    box.y = (drawableHeight - box.height) / 2;
    // Taken from the rounded box, not from `scale`, so that the canvas's far edges map exactly
    // onto the box's edges.
    box.scaleX = static_cast<float>(box.width) / canvas.x;
    box.scaleY = static_cast<float>(box.height) / canvas.y;
    if (windowWidth > 0 && windowHeight > 0) {
        box.pixelsPerPointX = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
        box.pixelsPerPointY = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    }
    return box;
}

WindowSize InitialWindowSize(ui::Vec2 canvas, int usableWidth, int usableHeight,
                             int preferredHeight) {
    const float aspect = canvas.y > 0 ? canvas.x / canvas.y : 9.f / 16.f;
    float height = static_cast<float>(preferredHeight);
    if (usableHeight > 0) height = std::min(height, 0.9f * static_cast<float>(usableHeight));
    // Dividing by the aspect turns the width limit into a height: at 9:16, 400 usable points allow
    // 360 across, hence 640 tall.
    if (usableWidth > 0) height = std::min(height, 0.9f * static_cast<float>(usableWidth) / aspect);
    height = std::max(height, 64.f);
    return {static_cast<int>(std::lround(height * aspect)), static_cast<int>(std::lround(height))};
}

}  // namespace zarvo::app
