#include "platform/ui/LayoutSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace zarvo::ui {
namespace {

struct State {
    bool dirty = true;
    int forced = 0;
    int framePasses = 0;
    std::uint64_t seenStructure = ~std::uint64_t{0};
    Vec2 canvas{1920, 1080};
};

State& state() {
    static State s;
    return s;
}

Vec2 SizeOf(const Rect& r) { return {r.width, r.height}; }

// The box the anchors and offsets describe, in a parent box of `parent` (y down).
Rect FromAnchors(const RectTransform& rt, Vec2 parent) {
    const Vec2 lo = rt.anchorMin, hi = rt.anchorMax, offLo = rt.offsetMin, offHi = rt.offsetMax;
    const float left = lo.x * parent.x + offLo.x;
    const float right = hi.x * parent.x + offHi.x;
    const float bottomUp = lo.y * parent.y + offLo.y;
    const float topUp = hi.y * parent.y + offHi.y;
    return {left, parent.y - topUp, right - left, topUp - bottomUp};
}

// Content moved inside its viewport as the scroll rect that owns it says.
Rect Scrolled(const RectTransform& rt, Rect box) {
    for (const engine::Object* o = rt.gameObject().parent(); o; o = o->parent()) {
        const auto* scroll = o->GetComponent<ScrollRect>();
        if (!scroll || scroll->content.get() != &rt) continue;
        const RectTransform* view = scroll->viewport.get();
        if (!view) view = o->GetComponent<RectTransform>();
        if (!view) break;
        const float overX = std::max(0.f, box.width - view->rect.width);
        const float overY = std::max(0.f, box.height - view->rect.height);
        box.x -= scroll->horizontalNormalizedPosition() * overX;
        box.y -= (1.f - scroll->verticalNormalizedPosition()) * overY;
        break;
    }
    return box;
}

void PlaceByAnchors(RectTransform& rt, Vec2 parent) { rt.ApplyLayoutRect(Scrolled(rt, FromAnchors(rt, parent))); }

HorizontalOrVerticalLayoutGroup* ActiveGroup(const engine::Object& o) {
    if (!o.GetComponent<RectTransform>()) return nullptr;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(c.get()); g && g->isActiveAndEnabled())
            return g;
    return nullptr;
}

// Places everything below `o`, whose children's boxes are relative to a box of `size`.
void LayOutBelow(const engine::Object& o, Vec2 size) {
    auto* group = ActiveGroup(o);
    if (group) {
        std::vector<RectTransform*> items;
        std::vector<Vec2> sizes;
        for (auto& child : o.children())
            if (child->activeInHierarchy())
                if (auto* rt = child->GetComponent<RectTransform>()) {
                    items.push_back(rt);
                    sizes.push_back(SizeOf(FromAnchors(*rt, size)));
                }
        const auto boxes = group->Arrange(size, sizes);
        for (std::size_t i = 0; i < items.size(); ++i) items[i]->ApplyLayoutRect(boxes[i]);
    }
    for (auto& child : o.children()) {
        if (!child->activeInHierarchy()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) {
            if (!group) PlaceByAnchors(*rt, size);
            LayOutBelow(*child, SizeOf(rt->rect));
        } else {
            LayOutBelow(*child, size);  // a plain object passes its parent's box through
        }
    }
}

void RunPass(engine::Engine& engine) {
    const Vec2 canvas = state().canvas;
    for (auto& root : engine.roots()) {
        if (!root->activeInHierarchy()) continue;
        if (auto* rt = root->GetComponent<RectTransform>()) {
            PlaceByAnchors(*rt, canvas);
            LayOutBelow(*root, SizeOf(rt->rect));
        } else {
            LayOutBelow(*root, canvas);
        }
    }
    state().dirty = false;
    state().seenStructure = engine::Object::StructureVersion();
}

}  // namespace

int LayoutSystem::Install(engine::Engine& engine) {
    return engine.AddHook(engine::Phase::Layout, [&engine] {
        if (!state().dirty && state().seenStructure == engine::Object::StructureVersion()) return;
        ++state().framePasses;
        RunPass(engine);
    });
}

void LayoutSystem::MarkDirty() { state().dirty = true; }

bool LayoutSystem::dirty() { return state().dirty; }

void LayoutSystem::ForceUpdateCanvases() {
    ++state().forced;
    if (auto* engine = engine::Engine::Current()) RunPass(*engine);
}

void LayoutSystem::ForceRebuildLayoutImmediate(RectTransform& rect) {
    ++state().forced;
    const engine::Object& o = rect.gameObject();
    if (!o.activeInHierarchy()) return;
    const engine::Object* parent = o.parent();
    if (!parent || !ActiveGroup(*parent)) {
        const RectTransform* above = nullptr;
        for (const engine::Object* p = parent; p && !above; p = p->parent()) above = p->GetComponent<RectTransform>();
        PlaceByAnchors(rect, above ? SizeOf(above->rect) : state().canvas);
    }
    LayOutBelow(o, SizeOf(rect.rect));
}

int LayoutSystem::passCount() { return state().forced; }

int LayoutSystem::framePassCount() { return state().framePasses; }

void LayoutSystem::SetCanvasSize(Vec2 size) {
    if (size == state().canvas) return;
    state().canvas = size;
    state().dirty = true;
}

Vec2 LayoutSystem::canvasSize() { return state().canvas; }

}  // namespace zarvo::ui
