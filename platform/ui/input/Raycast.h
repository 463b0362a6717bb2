// Which object a pointer at a screen point lands on. Screen points are canvas units from the
// top-left, y down. What is drawn stops the pointer (pictures, controls, scroll views); labels do
// not. Later siblings sit above earlier ones, children above their parent, later roots above
// earlier roots. Content inside a scroll view is only hit where its viewport shows it.
#pragma once

#include <optional>
#include <span>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Geometry.h"

namespace zarvo::ui::input {

// Whether the component stops pointers: an enabled control, scroll view, Image or RawImage on an
// active object.
bool IsRaycastTarget(const engine::Component& component);
// False when an enabled canvas group on the object or above it lets pointers through
// (blocksRaycasts off); groups above one that ignores its parents have no say.
bool GroupsBlockRaycasts(const engine::Object& object);

// The object's box on the screen (its own box plus the offsets of the boxes above it); none
// without a RectTransform.
std::optional<Rect> ScreenRect(const engine::Object& object);
// Left and top edges in, right and bottom edges out, so neighbours never share a point.
bool Contains(const Rect& box, Vec2 point);

// The topmost target under the point among the roots (given bottom first), or nullptr.
engine::Object* Raycast(std::span<engine::Object* const> roots, Vec2 point);

// The nearest component of type T on the object or above it that is enabled on an active
// object, the way a pointer's action goes to the closest handler.
template <class T>
T* HandlerAbove(engine::Object* object) {
    for (engine::Object* o = object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

}  // namespace zarvo::ui::input
