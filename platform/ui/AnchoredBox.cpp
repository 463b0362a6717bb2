/*
 * Works out box edges counted upwards from the parent's bottom, then turns them into a top-left
 * corner with y down.
 */
#include "platform/ui/AnchoredBox.h"

#include "platform/ui/RectTransform.h"

namespace zarvo::ui {

Rect AnchoredBox(const RectTransform& rt, Vec2 parent) {
    const Vec2 lo = rt.anchorMin, hi = rt.anchorMax, offLo = rt.offsetMin, offHi = rt.offsetMax;
    const float left = lo.x * parent.x + offLo.x;
    const float right = hi.x * parent.x + offHi.x;
    const float bottomUp = lo.y * parent.y + offLo.y;
    const float topUp = hi.y * parent.y + offHi.y;
    // In a parent 100 high, edges at 20 and 50 from the bottom give y = 50 and height 30.
    return {left, parent.y - topUp, right - left, topUp - bottomUp};
}

Rect ResizedAroundPivot(Rect box, Vec2 pivot, int axis, float size) {
    if (axis == 0) {
        box.x += (box.width - size) * pivot.x;
        box.width = size;
    } else {
        box.y += (box.height - size) * (1 - pivot.y);  // the pivot's y counts upwards
        box.height = size;
    }
    return box;
}

}  // namespace zarvo::ui
