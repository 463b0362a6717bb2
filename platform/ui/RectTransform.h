// Where a UI object sits inside its parent's box, in the engine's terms: anchors are fractions
// of the parent's box ((0,0) its bottom-left, (1,1) its top-right), offsets are the distances of
// the box's bottom-left and top-right corners from their anchors, in canvas units, y up. The
// parent is the nearest ancestor with a RectTransform (the canvas for a root).
//
// `rect` is what the layout pass made of them: the box in the parent's box, x, y its top-left
// corner measured from the parent's top-left, y down, ready for drawing.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::engine {
class Object;
}

namespace zarvo::ui {

class RectTransform : public engine::Behaviour<RectTransform, Widget> {
  public:
    // A new box is 100 x 100 around the middle of its parent.
    Tracked<Vec2, AffectsLayout> anchorMin = Vec2{0.5f, 0.5f};
    Tracked<Vec2, AffectsLayout> anchorMax = Vec2{0.5f, 0.5f};
    Tracked<Vec2, AffectsLayout> pivot = Vec2{0.5f, 0.5f};
    Tracked<Vec2, AffectsLayout> offsetMin = Vec2{-50, -50};
    Tracked<Vec2, AffectsLayout> offsetMax = Vec2{50, 50};

    // The box's size beyond the span of its anchors.
    Vec2 sizeDelta() const;
    // Grows or shrinks the box around its pivot.
    void SetSizeDelta(Vec2 size);
    // The pivot's distance from the anchors' reference point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Written by the layout pass.
    Rect rect;
    // The layout pass's write: a different box counts as a change.
    void ApplyLayoutRect(const Rect& box);

    std::uint64_t changeVersion() const override;
};

// The object's RectTransform, added when it has none.
RectTransform& EnsureRect(engine::Object& object);

}  // namespace zarvo::ui
