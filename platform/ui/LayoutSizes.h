// What a box asks for along an axis when a layout group sizes it or a fitter fits it to its
// content: a minimum, a preferred size and a share of the free space (flexible).
//
// A layout group asks for what its children ask for, plus padding and spacing. A label asks for
// its measured text; a wrapping label asks for no width of its own (it flows into the width it is
// given) and for the height it then needs. Any other box asks for its own size on an axis where
// its anchors meet, and stretches (no size, flexible) on an axis where they span.
#pragma once

#include "platform/ui/Geometry.h"

namespace zarvo::engine {
class Object;
}

namespace zarvo::ui {

struct LayoutParts;

struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Along x (axis 0), or along y (axis 1) once the box is `width` wide.
AxisSizes ElementSizes(const engine::Object& object, const LayoutParts& parts, int axis,
                       float width);

// Where a box that no layout group places sits in a parent box of `parent`: its anchors, then
// its content size fitter, then its aspect ratio fitter.
Rect FreeBox(const engine::Object& object, const LayoutParts& parts, Vec2 parent);

}  // namespace zarvo::ui
