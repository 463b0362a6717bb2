#include "platform/ui/CanvasGroup.h"

#include "platform/engine/Object.h"

namespace zarvo::ui {
namespace {

// Calls `visit` for each enabled group from the object upwards, stopping after one that
// ignores the groups above it.
template <class F>
void ForEachGroupAbove(const engine::Object& object, F&& visit) {
    for (const engine::Object* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled) {
                visit(*group);
                stop = stop || group->ignoreParentGroups;
            }
        // Checked after all the object's components, so a second group on the same object still
        // counts.
        if (stop) return;
    }
}

}  // namespace

std::uint64_t CanvasGroup::changeVersion() const {
    return Widget::changeVersion() +
           Versions(alpha, interactable, blocksRaycasts, ignoreParentGroups);
}

bool GroupsAllowInteraction(const engine::Object& object) {
    bool allow = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { allow = allow && g.interactable; });
    return allow;
}

float GroupAlpha(const engine::Object& object) {
    float alpha = 1.f;
    // Nested groups of 0.5 and 0.4 give 0.2.
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

}  // namespace zarvo::ui
