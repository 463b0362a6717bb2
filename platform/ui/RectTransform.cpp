#include "platform/ui/RectTransform.h"

#include "platform/engine/Object.h"

namespace zarvo::ui {

Vec2 RectTransform::sizeDelta() const {
    return offsetMax.get() - offsetMin.get();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    // Growing from 100 to 140 wide with pivot x 0.5 moves the offsets from -50 and 50 to -70 and
    // 70; the anchored position stays 0.
    const Vec2 grow = size - sizeDelta();
    const Vec2 p = pivot;
    offsetMin = offsetMin.get() - Scale(grow, p);
    offsetMax = offsetMax.get() + Scale(grow, Vec2{1 - p.x, 1 - p.y});
}

Vec2 RectTransform::anchoredPosition() const {
    return offsetMin.get() + Scale(sizeDelta(), pivot);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Both offsets move by the same amount, which keeps the size.
    const Vec2 move = position - anchoredPosition();
    offsetMin = offsetMin.get() + move;
    offsetMax = offsetMax.get() + move;
}

void RectTransform::ApplyLayoutRect(const Rect& box) {
    if (rect == box) return;
    rect = box;
    MarkChanged();
}

std::uint64_t RectTransform::changeVersion() const {
    return Widget::changeVersion() + Versions(anchorMin, anchorMax, pivot, offsetMin, offsetMax);
}

RectTransform& EnsureRect(engine::Object& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

}  // namespace zarvo::ui
