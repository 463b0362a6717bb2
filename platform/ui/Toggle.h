// An on / off switch.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace zarvo::ui {

class Toggle : public engine::Behaviour<Toggle, Selectable> {
public:
    engine::Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Runs onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // What a click does: flips the state, unless inactive, disabled or not interactable.
    void Press();

    void Remap(const engine::RefMap& map) override { onValueChanged.Remap(map); }

private:
    bool Store(bool on);
    bool isOn_ = false;
};

}  // namespace zarvo::ui
