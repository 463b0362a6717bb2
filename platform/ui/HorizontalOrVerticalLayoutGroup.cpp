#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace zarvo::ui {

std::vector<Rect> HorizontalOrVerticalLayoutGroup::Arrange(
    Vec2 size, const std::vector<Vec2>& childSizes) const {
    const std::size_t n = childSizes.size();
    std::vector<Rect> out(n);
    if (n == 0) return out;

    const bool v = isVertical();
    auto along = [v](Vec2 p) { return v ? p.y : p.x; };
    auto across = [v](Vec2 p) { return v ? p.x : p.y; };
    const Padding& pad = padding;
    const float startAlong = v ? pad.top : pad.left;
    const float startAcross = v ? pad.left : pad.top;
    const float innerAlong = along(size) - (v ? pad.top + pad.bottom : pad.left + pad.right);
    const float innerAcross = across(size) - (v ? pad.left + pad.right : pad.top + pad.bottom);
    const bool controlAlong = v ? childControlHeight : childControlWidth;
    const bool expandAlong = v ? childForceExpandHeight : childForceExpandWidth;
    const bool controlAcross = v ? childControlWidth : childControlHeight;
    const bool expandAcross = v ? childForceExpandWidth : childForceExpandHeight;
    const Vec2 align = AnchorFraction(childAlignment);

    float natural = 0;
    for (const Vec2& s : childSizes) natural += along(s);
    const float gaps = spacing * static_cast<float>(n - 1);
    // Free space goes to the children's slots when forced to expand, else to the alignment.
    const float extra =
        expandAlong ? std::max(0.f, innerAlong - natural - gaps) / static_cast<float>(n) : 0.f;
    const float used = natural + extra * static_cast<float>(n) + gaps;
    float at = startAlong + (innerAlong - used) * along(align);

    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = reverseArrangement ? n - 1 - k : k;
        const float slot = along(childSizes[i]) + extra;
        const float sizeAlong = controlAlong ? slot : along(childSizes[i]);
        const float posAlong = at + (slot - sizeAlong) * along(align);
        const float sizeAcross =
            controlAcross && expandAcross ? innerAcross : across(childSizes[i]);
        const float posAcross = startAcross + (innerAcross - sizeAcross) * across(align);
        out[i] = v ? Rect{posAcross, posAlong, sizeAcross, sizeAlong}
                   : Rect{posAlong, posAcross, sizeAlong, sizeAcross};
        at += slot + spacing;
    }
    return out;
}

std::uint64_t HorizontalOrVerticalLayoutGroup::changeVersion() const {
    return Widget::changeVersion() + Versions(padding, spacing, childAlignment, reverseArrangement,
                                              childControlWidth, childControlHeight,
                                              childForceExpandWidth, childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::MarkScreenDirty() {
    if (LayoutSystem* layout = gameObject().engine().facilities().layout)
        layout->MarkDirty(gameObject());
}

}  // namespace zarvo::ui
