/*
 * Folds the shown tree under a root into one 64-bit number. Walk goes depth first, an object
 * before its children, and feeds serials, change counts and picture identities to a Mixer, whose
 * result depends on their order as well as their values.
 */
#include "platform/render/RenderSignature.h"

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/render/TextureVersion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetKinds.h"

namespace zarvo::render {
namespace {

struct Mixer {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Add(std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0x100000001b3ull;
    }
    void Add(const void* p) {
        Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    }
    void AddPicture(const image::PictureRef& p) {
        // Mixed in even when null, so gaining or losing a picture changes the result.
        Add(p.get());
        if (!p) return;
        Add(image::PixelsIdentity(*p));
        // Width fills the high half and height the low, so 3 by 2 and 2 by 3 differ.
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p->width)) << 32 |
            static_cast<std::uint32_t>(p->height));
        Add(TextureVersion(*p));
    }
};

void Walk(const engine::Object& o, Mixer& m) {
    // Ends the walk for the whole subtree, so changes under a hidden object cause no repaint.
    if (!o.activeInHierarchy()) return;
    // The shown objects in order stand for the subtree's structure: one added, removed,
    // reordered, switched on or off changes the sequence.
    m.Add(o.serial());
    // A control's count covers whether it can be worked (drawn dimmed when not), and an input
    // field's its caret and selection.
    constexpr std::uint32_t kRead = ui::kRectTransform | ui::kText | ui::kCanvasGroup |
                                    ui::kScrollRect | ui::kImage | ui::kRawImage | ui::kSelectable;
    for (auto& owned : o.components()) {
        const engine::Component* c = owned.get();
        const std::uint32_t kinds = ui::KindsOf(*c);
        if (!(kinds & kRead)) continue;
        if (kinds & ui::kImage) m.AddPicture(static_cast<const ui::Image*>(c)->sprite());
        if (kinds & ui::kRawImage) m.AddPicture(static_cast<const ui::RawImage*>(c)->texture());
        m.Add(c->serial());
        // The shift frees the low bit for the switch: version 5 gives 11 when enabled, 10 when
        // not. The cast needs each kind in kRead to be a ui::Widget.
        m.Add(static_cast<const ui::Widget*>(c)->changeVersion() << 1 | (c->enabled ? 1u : 0u));
    }
    for (auto& child : o.children()) Walk(*child, m);
}

}  // namespace

std::uint64_t RenderSignature(const engine::Object& root) {
    Mixer m;
    const ui::Vec2 canvas = ui::CanvasOf(root.engine());
    // A root without a box of its own is drawn across the canvas, so the canvas size counts too.
    m.Add(static_cast<std::uint64_t>(canvas.x) << 32 | static_cast<std::uint64_t>(canvas.y));
    Walk(root, m);
    return m.h;
}

}  // namespace zarvo::render
