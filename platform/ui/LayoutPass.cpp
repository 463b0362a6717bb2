#include "platform/ui/LayoutPass.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/AnchoredBox.h"
#include "platform/ui/GroupArrange.h"
#include "platform/ui/LayoutParts.h"
#include "platform/ui/LayoutSizes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/WidgetKinds.h"

namespace zarvo::ui {
namespace {

// The top-left corner of the object's box in its root's space.
Vec2 OriginInRoot(const engine::Object& object) {
    Vec2 at{};
    for (const engine::Object* o = &object; o; o = o->parent())
        if (const auto* rt = o->GetComponent<RectTransform>())
            at = at + Vec2{rt->rect.x, rt->rect.y};
    return at;
}

bool HasRect(const engine::Object& o) {
    for (auto& c : o.components())
        if (KindsOf(*c) & kRectTransform) return true;
    return false;
}

// Along one axis: content longer than its viewport shows the part the fraction says (0 its
// start); shorter content stays where it is, kept inside the viewport.
void ScrollAxis(float& pos, float size, float viewPos, float viewSize, float fraction) {
    // Content 300 long in a viewport of 100 at 0 hides 200, so a fraction of 0.5 puts it at -100.
    // Content 60 long gives -40, and its position is kept between 0 and 40.
    const float hidden = size - viewSize;
    if (hidden > 0)
        pos = viewPos - fraction * hidden;
    else
        pos = std::clamp(pos, viewPos, viewPos - hidden);
}

class Pass {
  public:
    // Scroll rects seen on the way down; their contents are found below them.
    void Enter(const engine::Object& o, const LayoutParts& parts) {
        if (!parts.scroll) return;
        const RectTransform* content = parts.scroll->content.get();
        const RectTransform* view = parts.scroll->viewport.get();
        if (!view) view = parts.rect;
        // Without a viewport the scroll rect's own box serves as one. The object is stored as
        // owner so that Leave can tell which entries to drop.
        if (content && view) scrolls_.push_back({content, parts.scroll, view, &o});
    }
    void Leave(const engine::Object& o) {
        while (!scrolls_.empty() && scrolls_.back().owner == &o) scrolls_.pop_back();
    }

    void PlaceFree(const engine::Object& o, const LayoutParts& parts, Vec2 parent) {
        Rect box = FreeBox(o, parts, parent);
        // Searched from the top of the stack, so if two scroll rects name the same content, the
        // inner one moves it.
        for (auto it = scrolls_.rbegin(); it != scrolls_.rend(); ++it)
            if (it->content == parts.rect) {
                box = Scrolled(*it, o, box);
                break;
            }
        parts.rect->ApplyLayoutRect(box);
    }

    void Below(const engine::Object& o, const LayoutParts& parts, Vec2 size) {
        Enter(o, parts);
        if (parts.group) {
            // The group places its children together, then each lays out what is under it.
            const std::vector<GroupChild> children = GroupChildren(o);
            const std::vector<Rect> boxes = ArrangeGroup(*parts.group, children, size);
            for (std::size_t i = 0; i < children.size(); ++i)
                children[i].parts.rect->ApplyLayoutRect(boxes[i]);
            for (std::size_t i = 0; i < children.size(); ++i)
                Below(*children[i].object, children[i].parts, SizeOf(boxes[i]));
        }
        for (auto& child : o.children()) {
            if (!child->activeInHierarchy()) continue;
            if (parts.group && HasRect(*child)) continue;  // placed above
            const LayoutParts cp = PartsOf(*child);
            if (!cp.rect) {
                Below(*child, cp, size);  // a plain object passes its parent's box through
            } else {
                PlaceFree(*child, cp, size);
                Below(*child, cp, SizeOf(cp.rect->rect));
            }
        }
        Leave(o);
    }

  private:
    struct Scrolling {
        const RectTransform* content;
        const ScrollRect* scroll;
        const RectTransform* viewport;
        const engine::Object* owner;
    };

    static Rect Scrolled(const Scrolling& s, const engine::Object& content, Rect box) {
        const Vec2 space = content.parent() ? OriginInRoot(*content.parent()) : Vec2{};
        const Vec2 view = OriginInRoot(s.viewport->gameObject()) - space;
        ScrollAxis(box.x, box.width, view.x, s.viewport->rect.width,
                   s.scroll->horizontalNormalizedPosition());
        ScrollAxis(box.y, box.height, view.y, s.viewport->rect.height,
                   1 - s.scroll->verticalNormalizedPosition());
        return box;
    }

    std::vector<Scrolling> scrolls_;
};

}  // namespace

void LayOutRoot(const engine::Object& root, Vec2 canvas) {
    Pass pass;
    const LayoutParts parts = PartsOf(root);
    // A root without a box hands the whole canvas to its children.
    if (!parts.rect) return pass.Below(root, parts, canvas);
    pass.PlaceFree(root, parts, canvas);
    pass.Below(root, parts, SizeOf(parts.rect->rect));
}

void LayOutFrom(const RectTransform& rect, Vec2 canvas) {
    const engine::Object* start = &rect.gameObject();
    if (!start->activeInHierarchy()) return;
    // Climbs while the parent is a group or fits its content, since its box may depend on this
    // one. A label in a group inside a fitted panel starts at the panel. PartsOf reports these
    // only with a rect, so the starting object has one.
    for (const engine::Object* p = start->parent(); p; p = p->parent()) {
        const LayoutParts pp = PartsOf(*p);
        if (!pp.group && !pp.sizeFitter) break;
        start = p;
    }
    Pass pass;
    std::vector<const engine::Object*> above;
    for (const engine::Object* a = start->parent(); a; a = a->parent()) above.push_back(a);
    // The ancestors are not laid out again: the nearest box above is used as the last pass left
    // it, or the canvas if there is none.
    Vec2 parentBox = canvas;
    for (auto* a : above)
        if (const auto* rt = a->GetComponent<RectTransform>()) {
            parentBox = SizeOf(rt->rect);
            break;
        }
    // `above` runs from the nearest ancestor outwards; entering it in reverse leaves the innermost
    // scroll rect on top, as a walk from the root would.
    for (auto it = above.rbegin(); it != above.rend(); ++it) pass.Enter(**it, PartsOf(**it));
    const LayoutParts parts = PartsOf(*start);
    pass.PlaceFree(*start, parts, parentBox);
    pass.Below(*start, parts, SizeOf(parts.rect->rect));
}

}  // namespace zarvo::ui
