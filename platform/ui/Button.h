// A push button.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace zarvo::ui {

class Button : public engine::Behaviour<Button, Selectable> {
  public:
    engine::Event<> onClick;

    // What a click does: runs onClick, unless the button is inactive, disabled or not
    // interactable.
    void Press();

    void Remap(const engine::RefMap& map) override { onClick.Remap(map); }
};

}  // namespace zarvo::ui
