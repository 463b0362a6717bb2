// Switching a component on and off the way the engine's `enabled` property does
// (Component::SetEnabled: the component is told, OnEnable / OnDisable, when it has woken and its
// object is active in the hierarchy); a widget also counts the switch as a change.
#pragma once

#include "platform/engine/Component.h"

namespace zarvo::ui {

void SetEnabled(engine::Component& component, bool on);

}  // namespace zarvo::ui
