// Switching a component on and off the way the engine's `enabled` property does: the flag alone
// is a plain field, so this also tells the component (OnEnable / OnDisable) when its object is
// active in the hierarchy. Meant for components that have woken (anything after the screen is
// built); a widget counts the switch as a change.
#pragma once

#include "platform/engine/Component.h"

namespace zarvo::ui {

void SetEnabled(engine::Component& component, bool on);

}  // namespace zarvo::ui
