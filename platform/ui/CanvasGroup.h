// Fades and locks a whole part of the screen: its alpha multiplies that of everything below it,
// and while it is not interactable no control below it reacts.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::engine {
class Object;
}

namespace zarvo::ui {

class CanvasGroup : public engine::Behaviour<CanvasGroup, Widget> {
  public:
    Tracked<float, UnitRange> alpha = 1.f;
    Tracked<bool> interactable = true;
    Tracked<bool> blocksRaycasts = true;
    // Groups further up have no say below this one.
    Tracked<bool> ignoreParentGroups = false;

    std::uint64_t changeVersion() const override;
};

// Whether the enabled groups on the object and above it let its controls react.
bool GroupsAllowInteraction(const engine::Object& object);
// The product of the enabled groups' alphas on the object and above it.
float GroupAlpha(const engine::Object& object);

}  // namespace zarvo::ui
