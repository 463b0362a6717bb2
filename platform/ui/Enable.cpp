#include "platform/ui/Enable.h"

#include "platform/engine/Object.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

void SetEnabled(engine::Component& component, bool on) {
    if (component.enabled == on) return;
    if (auto* widget = engine::CastTo<Widget>(&component)) widget->MarkChanged();
    component.SetEnabled(on);
}

}  // namespace zarvo::ui
