#include "Scripts/LayoutUpdate.h"

#include "platform/engine/Object.h"
#include "platform/ui/Enable.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace zarvo {

void LayoutUpdate::UpdateLayout() {
    engine::Component* group = gameObject().GetComponent<ui::VerticalLayoutGroup>();
    if (!group) group = gameObject().GetComponent<ui::HorizontalLayoutGroup>();
    if (!group) return;
    // Switching the group off and on makes the next layout pass place its children anew.
    ui::SetEnabled(*group, false);
    ui::SetEnabled(*group, true);
}

}  // namespace zarvo
