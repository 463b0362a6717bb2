#include "platform/ui/GroupArrange.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/ui/AnchoredBox.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAnchor.h"

namespace zarvo::ui {
namespace {

struct AxisRules {
    int axis = 0;
    bool control = true, expand = true;
    bool across = false;  // the axis the group does not stack along
    float padStart = 0, padTotal = 0, align = 0, spacing = 0;
    bool reverse = false;
};

AxisRules RulesFor(const HorizontalOrVerticalLayoutGroup& g, int axis) {
    const Padding& p = g.padding;
    AxisRules r;
    r.axis = axis;
    r.control = axis == 0 ? g.childControlWidth : g.childControlHeight;
    r.expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
    // In a vertical group this is true for axis 0 and false for axis 1; in a horizontal one, the
    // other way round.
    r.across = g.isVertical() != (axis == 1);
    r.padStart = axis == 0 ? p.left : p.top;
    r.padTotal = axis == 0 ? p.left + p.right : p.top + p.bottom;
    r.align = Along(AnchorFraction(g.childAlignment), axis);
    r.spacing = g.spacing;
    r.reverse = g.reverseArrangement;
    return r;
}

AxisSizes ChildSizes(const AxisRules& r, const GroupChild& c, float width, Vec2 box) {
    AxisSizes s;
    if (!r.control) {
        const float own = SizeAlong(FreeBox(*c.object, c.parts, box), r.axis);
        // Minimum equals preferred, so shrinking cannot touch this child, and Place can read its
        // own size from `preferred`.
        s = {own, own, 0};
    } else {
        s = ElementSizes(*c.object, c.parts, r.axis, width);
    }
    // Forced expansion lifts flexible to at least 1 but keeps a larger value, so such a child
    // still gets a larger share.
    if (r.expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

AxisSizes Total(const AxisRules& r, const std::vector<AxisSizes>& sizes) {
    AxisSizes t{r.padTotal, r.padTotal, 0};
    for (const AxisSizes& s : sizes) {
        if (r.across) {
            // Across the axis the children do not add up: the one that needs most decides.
            t.min = std::max(t.min, s.min + r.padTotal);
            t.preferred = std::max(t.preferred, s.preferred + r.padTotal);
            t.flexible = std::max(t.flexible, s.flexible);
        } else {
            t.min += s.min + r.spacing;
            t.preferred += s.preferred + r.spacing;
            t.flexible += s.flexible;
        }
    }
    // The loop counted a gap after every child, but three children have only two gaps, so one
    // comes off. A group with no children asks for its padding alone.
    if (!r.across && !sizes.empty()) {
        t.min -= r.spacing;
        t.preferred -= r.spacing;
    }
    // Place interpolates from minimum to preferred and needs preferred to be no smaller.
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

struct Span {
    float pos = 0, size = 0;
};

// Where each child goes along the axis in a group box `size` long. A size the group does not
// control is the child's own, which ChildSizes gave as its preferred size.
std::vector<Span> Place(const AxisRules& r, const std::vector<AxisSizes>& sizes, float size) {
    const std::size_t n = sizes.size();
    std::vector<Span> out(n);
    auto put = [&](std::size_t i, float at, float slot) {
        const float own = sizes[i].preferred;
        out[i] = r.control ? Span{at, slot} : Span{at + (slot - own) * r.align, own};
    };
    if (r.across) {
        const float inner = size - r.padTotal;
        for (std::size_t i = 0; i < n; ++i) {
            const AxisSizes& s = sizes[i];
            const float most = s.flexible > 0 ? size : s.preferred;
            const float slot = inner < s.min ? s.min : std::min(inner, most);
            put(i, r.padStart + (size - slot - r.padTotal) * r.align, slot);
        }
        return out;
    }
    const AxisSizes total = Total(r, sizes);
    float at = r.padStart;
    float perFlexible = 0;
    if (const float surplus = size - total.preferred; surplus > 0) {
        if (total.flexible == 0)
            at += surplus * r.align;
        else
            perFlexible = surplus / total.flexible;
    }
    const float towardsPreferred =
        total.min != total.preferred
            ? std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f)
            : 0.f;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = r.reverse ? n - 1 - k : k;
        const AxisSizes& s = sizes[i];
        const float slot =
            s.min + (s.preferred - s.min) * towardsPreferred + s.flexible * perFlexible;
        put(i, at, slot);
        at += slot + r.spacing;
    }
    return out;
}

std::vector<AxisSizes> SizesX(const AxisRules& r, const std::vector<GroupChild>& children,
                              Vec2 box) {
    std::vector<AxisSizes> sizes;
    sizes.reserve(children.size());
    for (const GroupChild& c : children) sizes.push_back(ChildSizes(r, c, 0, box));
    return sizes;
}

std::vector<AxisSizes> SizesY(const AxisRules& r, const std::vector<GroupChild>& children,
                              const std::vector<Span>& x, Vec2 box) {
    std::vector<AxisSizes> sizes;
    sizes.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        sizes.push_back(ChildSizes(r, children[i], x[i].size, box));
    return sizes;
}

}  // namespace

std::vector<GroupChild> GroupChildren(const engine::Object& groupObject) {
    std::vector<GroupChild> out;
    for (auto& child : groupObject.children()) {
        if (!child->activeInHierarchy()) continue;
        LayoutParts parts = PartsOf(*child);
        // Children left out here shift the indexes, so later results match this list and not the
        // object's own children.
        if (parts.rect) out.push_back({child.get(), parts});
    }
    return out;
}

std::vector<Rect> ArrangeGroup(const HorizontalOrVerticalLayoutGroup& group,
                               const std::vector<GroupChild>& children, Vec2 size) {
    const AxisRules rx = RulesFor(group, 0), ry = RulesFor(group, 1);
    const std::vector<Span> x = Place(rx, SizesX(rx, children, size), size.x);
    const std::vector<Span> y = Place(ry, SizesY(ry, children, x, size), size.y);
    std::vector<Rect> out(children.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {x[i].pos, y[i].pos, x[i].size, y[i].size};
    return out;
}

AxisSizes GroupSizes(const HorizontalOrVerticalLayoutGroup& group,
                     const engine::Object& groupObject, int axis, float width) {
    const std::vector<GroupChild> children = GroupChildren(groupObject);
    // Children whose size the group leaves alone measure against the group's current box.
    const auto* rt = groupObject.GetComponent<RectTransform>();
    Vec2 box = rt ? SizeOf(rt->rect) : Vec2{};
    const AxisRules rx = RulesFor(group, 0);
    if (axis == 0) return Total(rx, SizesX(rx, children, box));
    box.x = width;
    const AxisRules ry = RulesFor(group, 1);
    const std::vector<Span> x = Place(rx, SizesX(rx, children, box), width);
    return Total(ry, SizesY(ry, children, x, box));
}

}  // namespace zarvo::ui
