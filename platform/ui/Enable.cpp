/*
 * Sets the flag before any callback, so OnEnable and OnDisable already see the new state. An
 * unchanged value returns early and notifies no one.
 */
#include "platform/ui/Enable.h"

#include "platform/engine/Object.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

void SetEnabled(engine::Component& component, bool on) {
    if (component.enabled == on) return;
    component.enabled = on;
    if (auto* widget = dynamic_cast<Widget*>(&component)) widget->MarkChanged();
    if (!component.gameObject().activeInHierarchy()) return;
    if (on)
        component.OnEnable();
    else
        component.OnDisable();
}

}  // namespace zarvo::ui
