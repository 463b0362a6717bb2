// Where the phone's canvas sits in a desktop window: scaled to fit the drawable area whole and
// centred, bars on the sides that are left over; and the way back from the window's points (as
// mouse events give them) to canvas units. On a high-density screen the drawable area has more
// pixels than the window has points.
#pragma once

#include "platform/ui/Geometry.h"

namespace zarvo::app {

struct Letterbox {
    // The canvas's box in drawable pixels.
    int x = 0, y = 0, width = 0, height = 0;
    // Drawable pixels per canvas unit, on each axis (they differ only by rounding).
    float scaleX = 1, scaleY = 1;
    // Drawable pixels per window point.
    float pixelsPerPointX = 1, pixelsPerPointY = 1;

    bool empty() const { return width <= 0 || height <= 0; }
    // A point of the window, in canvas units from the canvas's top-left (outside the canvas when
    // the point lies on a bar).
    ui::Vec2 ToCanvas(float windowX, float windowY) const;
    bool operator==(const Letterbox&) const = default;
};

Letterbox FitCanvas(ui::Vec2 canvas, int drawableWidth, int drawableHeight, int windowWidth,
                    int windowHeight);

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The window's first size in points: the canvas's proportions, `preferredHeight` tall unless the
// display's usable area is smaller, when it takes 90 % of that area's height or width, whichever
// binds.
WindowSize InitialWindowSize(ui::Vec2 canvas, int usableWidth, int usableHeight,
                             int preferredHeight = 800);

}  // namespace zarvo::app
