// An on / off switch.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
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

    // Shown while the toggle is on (a check mark).
    engine::Ref<engine::Object> graphic;
    void OnEnable() override { ShowGraphic(); }

    void Remap(const engine::RefMap& map) override {
        onValueChanged.Remap(map);
        map(graphic);
    }

  private:
    bool Store(bool on);
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace zarvo::ui
