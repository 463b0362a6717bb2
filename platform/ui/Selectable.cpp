#include "platform/ui/Selectable.h"

#include "platform/engine/Object.h"
#include "platform/ui/CanvasGroup.h"

namespace zarvo::ui {

bool Selectable::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

}  // namespace zarvo::ui
