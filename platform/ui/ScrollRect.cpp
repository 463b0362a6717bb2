#include "platform/ui/ScrollRect.h"

#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Tracked.h"

namespace zarvo::ui {

bool ScrollRect::Store(float& into, float position) {
    const float p = UnitRange::Adjust(position);
    if (p == into) return false;
    into = p;
    MarkChanged();
    LayoutSystem::NoteChange();
    return true;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    Store(vertical_, position);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    Store(horizontal_, position);
}

}  // namespace zarvo::ui
