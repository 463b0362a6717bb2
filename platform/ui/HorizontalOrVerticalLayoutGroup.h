// Places an object's active children with RectTransforms one after another along an axis, in
// sibling order or reversed. A child's own box stands for its preferred size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

class HorizontalOrVerticalLayoutGroup : public Widget {
  public:
    Tracked<Padding, AffectsLayout> padding;
    Tracked<float, AffectsLayout> spacing = 0.f;
    Tracked<TextAnchor, AffectsLayout> childAlignment = TextAnchor::UpperLeft;
    // The last child first.
    Tracked<bool, AffectsLayout> reverseArrangement = false;
    // Whether the group sets its children's sizes on each axis, and whether it hands out the
    // free space along each axis.
    Tracked<bool, AffectsLayout> childControlWidth = true;
    Tracked<bool, AffectsLayout> childControlHeight = true;
    Tracked<bool, AffectsLayout> childForceExpandWidth = true;
    Tracked<bool, AffectsLayout> childForceExpandHeight = true;

    virtual bool isVertical() const = 0;

    // The children's boxes inside a group box of `size`, given their own sizes in sibling
    // order; returned in the same order.
    std::vector<Rect> Arrange(Vec2 size, const std::vector<Vec2>& childSizes) const;

    // Switching the group on or off moves its children: the next pass places them anew.
    // Only this group's screen needs a new pass.
    void OnEnable() override { MarkScreenDirty(); }
    void OnDisable() override { MarkScreenDirty(); }
    std::uint64_t changeVersion() const override;

  private:
    void MarkScreenDirty();
};

}  // namespace zarvo::ui
