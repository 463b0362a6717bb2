/*
 * Finds the topmost object under a point that takes pointer input. Roots and children are searched
 * last to first, and children before their parent, so the first hit is the answer. On the way down
 * the search adds up box positions and narrows a clip at each scroll viewport; a candidate must
 * also get past the canvas groups above it.
 */
#include "platform/ui/input/Raycast.h"

#include <algorithm>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace zarvo::ui::input {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Boxes that do not meet give a size of 0, which Contains matches with no point: spans 0..10
    // and 20..30 give left 20, width 0.
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

bool HasTarget(const engine::Object& o) {
    return std::ranges::any_of(o.components(), [](const auto& c) { return IsRaycastTarget(*c); });
}

struct Search {
    Vec2 point;
    // Viewports of the scroll views passed on the way down: they clip what lies under them.
    std::vector<const engine::Object*> viewports;

    // The topmost target at or below `o`; `origin` is where the box `o` is relative to starts.
    engine::Object* Visit(engine::Object& o, Vec2 origin, std::optional<Rect> clip) {
        if (!o.activeInHierarchy()) return nullptr;
        std::optional<Rect> box;
        if (auto* rt = o.GetComponent<RectTransform>()) {
            // Rects are relative to the nearest ancestor with a RectTransform: a box at (10, 5)
            // under one at (100, 50) starts at (110, 55). An object without one passes its origin
            // on unchanged.
            box =
                Rect{origin.x + rt->rect.x, origin.y + rt->rect.y, rt->rect.width, rt->rect.height};
            origin = {box->x, box->y};
        }
        const std::size_t mark = viewports.size();
        if (auto* scroll = o.GetComponent<ScrollRect>()) {
            const RectTransform* view = scroll->viewport.get();
            // Pushed before the check below, so a scroll rect without a viewport clips to its own
            // box.
            viewports.push_back(view ? &view->gameObject() : &o);
        }
        // Nested viewports narrow the clip; it is passed by value, so siblings do not see it.
        if (box && std::ranges::find(viewports, &o) != viewports.end())
            clip = clip ? Intersect(*clip, *box) : *box;
        if (clip && !Contains(*clip, point)) {
            viewports.resize(mark);
            return nullptr;  // nothing below a viewport shows outside it
        }
        engine::Object* hit = nullptr;
        for (auto it = o.children().rbegin(); it != o.children().rend() && !hit; ++it)
            hit = Visit(**it, origin, clip);
        // Forgets the viewports added here before the search moves on to a sibling.
        viewports.resize(mark);
        if (hit) return hit;
        if (box && Contains(*box, point) && HasTarget(o) && GroupsBlockRaycasts(o)) return &o;
        return nullptr;
    }
};

}  // namespace

bool IsRaycastTarget(const engine::Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    return dynamic_cast<const Selectable*>(&c) || dynamic_cast<const ScrollRect*>(&c) ||
           dynamic_cast<const Image*>(&c) || dynamic_cast<const RawImage*>(&c);
}

// Climbs from the object to the root. One enabled group that does not block is enough to refuse,
// unless a group nearer the object ignores its parents.
bool GroupsBlockRaycasts(const engine::Object& object) {
    for (const engine::Object* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled) {
                if (!group->blocksRaycasts) return false;
                // Only noted here, so that other groups on the same object still get their say.
                stop = stop || group->ignoreParentGroups;
            }
        if (stop) return true;
    }
    return true;
}

std::optional<Rect> ScreenRect(const engine::Object& object) {
    const auto* own = object.GetComponent<RectTransform>();
    if (!own) return std::nullopt;
    Rect box = own->rect;
    for (const engine::Object* o = object.parent(); o; o = o->parent())
        if (const auto* rt = o->GetComponent<RectTransform>()) {
            box.x += rt->rect.x;
            box.y += rt->rect.y;
        }
    return box;
}

bool Contains(const Rect& box, Vec2 p) {
    // The right and bottom edges are outside: a box at 0 with width 10 holds 0 but not 10, so
    // boxes side by side do not both claim the shared edge.
    return p.x >= box.x && p.x < box.x + box.width && p.y >= box.y && p.y < box.y + box.height;
}

engine::Object* Raycast(std::span<engine::Object* const> roots, Vec2 point) {
    Search search{point, {}};
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (*it)
            if (engine::Object* hit = search.Visit(**it, {0, 0}, std::nullopt)) return hit;
    return nullptr;
}

}  // namespace zarvo::ui::input
