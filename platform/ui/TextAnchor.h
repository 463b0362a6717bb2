// Where content sits inside a box: text in its label, children in a layout group.
#pragma once

#include "platform/ui/Geometry.h"

namespace zarvo::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as fractions of the box: x from 0 (left) to 1 (right), y from 0 (top) to 1 (bottom).
inline constexpr Vec2 AnchorFraction(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace zarvo::ui
