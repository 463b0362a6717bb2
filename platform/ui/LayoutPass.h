// The layout pass proper: places the boxes below a root, top down. A box's parent is placed
// before it, a layout group places its children together, and a scroll rect's content is moved
// inside its viewport after it is sized.
#pragma once

#include "platform/ui/Geometry.h"

namespace zarvo::engine {
class Object;
}

namespace zarvo::ui {

class RectTransform;

// A root and everything under it, the root's box taken in a screen of `canvas`.
void LayOutRoot(const engine::Object& root, Vec2 canvas);

// `rect` and everything under it. Boxes above it that place it (a layout group) or size
// themselves from their content (a content size fitter) are laid out again with it.
void LayOutFrom(const RectTransform& rect, Vec2 canvas);

}  // namespace zarvo::ui
