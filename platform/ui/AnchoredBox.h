// Boxes from a RectTransform's own terms (anchors, offsets, pivot), in the parent's box, y down.
#pragma once

#include "platform/ui/Geometry.h"

namespace zarvo::ui {

class RectTransform;

// The box the anchors and offsets describe in a parent box of `parent`.
Rect AnchoredBox(const RectTransform& rt, Vec2 parent);

// The box given a new size along one axis (0 = x, 1 = y), the pivot staying where it is.
Rect ResizedAroundPivot(Rect box, Vec2 pivot, int axis, float size);

inline float Along(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline float SizeAlong(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}
inline Vec2 SizeOf(const Rect& r) {
    return {r.width, r.height};
}

}  // namespace zarvo::ui
