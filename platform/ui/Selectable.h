// Base of the controls a user works (buttons, toggles, sliders, input fields).
#pragma once

#include <cstdint>

#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

class Selectable : public Widget {
  public:
    Tracked<bool> interactable = true;

    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    // What a user's action needs: active, enabled and interactable.
    bool AcceptsInput() const { return isActiveAndEnabled() && IsInteractable(); }

    std::uint64_t changeVersion() const override {
        return Widget::changeVersion() + interactable.version();
    }
};

}  // namespace zarvo::ui
