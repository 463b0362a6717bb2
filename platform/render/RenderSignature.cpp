#include "platform/render/RenderSignature.h"

#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/render/TextureVersion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zarvo::render {
namespace {

struct Mixer {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Add(std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0x100000001b3ull;
    }
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void AddPicture(const image::PictureRef& p) {
        Add(p.get());
        if (!p) return;
        Add(p->rgba.data());
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p->width)) << 32 | static_cast<std::uint32_t>(p->height));
        Add(TextureVersion(*p));
    }
};

void Walk(const engine::Object& o, Mixer& m) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
        const auto* w = dynamic_cast<const ui::Widget*>(c.get());
        if (!w) continue;
        const bool drawn = dynamic_cast<const ui::RectTransform*>(w) || dynamic_cast<const ui::Text*>(w) ||
                           dynamic_cast<const ui::CanvasGroup*>(w) || dynamic_cast<const ui::ScrollRect*>(w);
        if (auto* image = dynamic_cast<const ui::Image*>(w))
            m.AddPicture(image->sprite());
        else if (auto* raw = dynamic_cast<const ui::RawImage*>(w))
            m.AddPicture(raw->texture());
        else if (!drawn)
            continue;
        m.Add(w);
        m.Add(w->changeVersion() << 1 | (w->enabled ? 1u : 0u));
    }
    for (auto& child : o.children()) Walk(*child, m);
}

}  // namespace

std::uint64_t RenderSignature(const engine::Object& root) {
    Mixer m;
    m.Add(engine::Object::StructureVersion());
    const ui::Vec2 canvas = ui::LayoutSystem::canvasSize();
    m.Add(static_cast<std::uint64_t>(canvas.x) << 32 | static_cast<std::uint64_t>(canvas.y));
    Walk(root, m);
    return m.h;
}

}  // namespace zarvo::render
