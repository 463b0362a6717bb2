// How a horizontal or vertical layout group sizes and places its children, and what it asks for
// itself. Widths are settled first, so that a child's preferred height is taken at the width it
// got (a wrapping label grows taller as its column narrows).
//
// Along the group's axis every child gets its preferred size when there is room, and the room
// left over goes to the flexible ones (every child counts as flexible when the group forces
// expansion); when there is not enough room, the sizes shrink from preferred towards minimum
// alike. Across the axis a flexible child fills the group, another keeps its preferred size.
// A size the group does not control stays the child's own, and the child sits in its slot by
// childAlignment.
#pragma once

#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutParts.h"
#include "platform/ui/LayoutSizes.h"

namespace zarvo::engine {
class Object;
}

namespace zarvo::ui {

class HorizontalOrVerticalLayoutGroup;

struct GroupChild {
    const engine::Object* object = nullptr;
    LayoutParts parts;
};

// The children a group places: the active ones with a box.
std::vector<GroupChild> GroupChildren(const engine::Object& groupObject);

// The children's boxes inside a group box of `size`, in the order given.
std::vector<Rect> ArrangeGroup(const HorizontalOrVerticalLayoutGroup& group,
                               const std::vector<GroupChild>& children, Vec2 size);

// What the group's object asks for along an axis (along y once it is `width` wide).
AxisSizes GroupSizes(const HorizontalOrVerticalLayoutGroup& group,
                     const engine::Object& groupObject, int axis, float width);

}  // namespace zarvo::ui
