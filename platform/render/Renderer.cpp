#include "platform/render/Renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/render/EditedField.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/WidgetKinds.h"

namespace zarvo::render {
namespace {

using ui::Colour;
using ui::Rect;

// The part of the image that can still be drawn on, in image pixels.
struct Clip {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Touches(const Rect& r) const {
        return r.width > 0 && r.height > 0 && r.x < x1 && r.y < y1 && r.x + r.width > x0 &&
               r.y + r.height > y0;
    }
    Clip Cut(const Rect& r) const {
        return {std::max(x0, r.x), std::max(y0, r.y), std::min(x1, r.x + r.width),
                std::min(y1, r.y + r.height)};
    }
};

std::uint32_t TintOf(const Colour& c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Behind selected text: the accent blue, see-through so the text stays readable.
constexpr Colour kSelection{0.16f, 0.39f, 0.92f, 0.35f};
constexpr float kCaretWidth = 2;
// A control that is not interactable is drawn at half strength, its label with it.
constexpr float kUnusableAlpha = 0.5f;

// A byte offset into the layout's text, kept inside it and on a character's first byte (the
// label may have been given other text than the field's, or invalid UTF-8 replaced).
int LayoutIndex(PangoLayout* layout, std::size_t at) {
    const char* s = pango_layout_get_text(layout);
    at = std::min(at, std::strlen(s));
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    return static_cast<int>(at);
}

float Pixels(int pangoUnits) {
    return static_cast<float>(pangoUnits) / PANGO_SCALE;
}

// The largest box of the picture's proportions inside `box`, centred.
Rect Fitted(const Rect& box, int width, int height) {
    const float scale =
        std::min(box.width / static_cast<float>(width), box.height / static_cast<float>(height));
    const float w = static_cast<float>(width) * scale, h = static_cast<float>(height) * scale;
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

class Painter {
  public:
    Painter(cairo_t* cr, TextureCache& textures) : cr_(cr), textures_(textures) {}

    void Visit(const engine::Object& o, const Rect& parentBox, float alpha, Clip clip) {
        if (!o.activeInHierarchy()) return;
        const ui::RectTransform* rt = nullptr;
        float own = 1;
        bool ignoresAbove = false, draws = false;
        const std::size_t viewportsBefore = viewports_.size();
        for (auto& owned : o.components()) {
            const engine::Component* c = owned.get();
            const std::uint32_t kinds = ui::KindsOf(*c);
            if ((kinds & ui::kSelectable) && c->enabled &&
                !static_cast<const ui::Selectable*>(c)->interactable)
                own *= kUnusableAlpha;  // a control that cannot be worked shows it
            if (kinds & ui::kRectTransform) {
                if (!rt) rt = static_cast<const ui::RectTransform*>(c);
            } else if (!c->enabled) {
                continue;
            } else if (kinds & ui::kCanvasGroup) {
                const auto* g = static_cast<const ui::CanvasGroup*>(c);
                own *= g->alpha;
                ignoresAbove = ignoresAbove || g->ignoreParentGroups;
            } else if (kinds & ui::kScrollRect) {
                const ui::RectTransform* view =
                    static_cast<const ui::ScrollRect*>(c)->viewport.get();
                viewports_.push_back(view ? &view->gameObject() : &o);
            } else if (kinds & (ui::kImage | ui::kRawImage | ui::kText)) {
                draws = true;
            } else if (const ui::InputField* field = AsInputField(*c, kinds);
                       field && ShowsEdit(*field)) {
                edited_.push_back(field);  // its label comes with it or after it
            }
        }
        const float a = (ignoresAbove ? 1.f : alpha) * own;
        if (a > 0) {
            const Rect box = rt ? Rect{parentBox.x + rt->rect.x, parentBox.y + rt->rect.y,
                                       rt->rect.width, rt->rect.height}
                                : parentBox;
            if (draws && clip.Touches(box)) DrawOwn(o, box, a);
            const bool clips =
                std::find(viewports_.begin(), viewports_.end(), &o) != viewports_.end();
            if (clips) {
                cairo_save(cr_);
                cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
                cairo_clip(cr_);
                clip = clip.Cut(box);
            }
            for (auto& child : o.children()) Visit(*child, box, a, clip);
            if (clips) cairo_restore(cr_);
        }
        viewports_.resize(viewportsBefore);
    }

  private:
    void DrawOwn(const engine::Object& o, const Rect& box, float alpha) {
        for (auto& owned : o.components()) {
            const engine::Component* c = owned.get();
            if (!c->enabled) continue;
            const std::uint32_t kinds = ui::KindsOf(*c);
            if (kinds & ui::kImage)
                DrawImage(*static_cast<const ui::Image*>(c), box, alpha);
            else if (kinds & ui::kRawImage)
                DrawRawImage(*static_cast<const ui::RawImage*>(c), box, alpha);
            else if (kinds & ui::kText)
                DrawText(*static_cast<const ui::Text*>(c), box, alpha);
        }
    }

    void Fill(const Rect& box, const Colour& c, float alpha) {
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
        cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
        cairo_fill(cr_);
    }

    void DrawImage(const ui::Image& image, const Rect& box, float alpha) {
        const Colour& c = image.color();
        const float a = c.a * alpha;
        if (a <= 0) return;
        const image::PictureRef& sprite = image.sprite();
        if (!sprite) return Fill(box, c, a);
        const Rect into = image.preserveAspect && sprite->width > 0 && sprite->height > 0
                              ? Fitted(box, sprite->width, sprite->height)
                              : box;
        Paint(sprite, TintOf(c), into, a);
    }

    void DrawRawImage(const ui::RawImage& raw, const Rect& box, float alpha) {
        const Colour& c = raw.color;
        const float a = c.a * alpha;
        if (a <= 0) return;
        if (!raw.texture()) return Fill(box, c, a);  // no texture shows as a plain box
        Paint(raw.texture(), TintOf(c), box, a);
    }

    // The picture scaled to cover `into` exactly, its edges kept sharp.
    void Paint(const image::PictureRef& picture, std::uint32_t tint, const Rect& into,
               float alpha) {
        if (into.width <= 0 || into.height <= 0) return;
        // The drawn size in device pixels, so a picture is kept at the size it shows at.
        double dw = into.width, dh = into.height;
        cairo_user_to_device_distance(cr_, &dw, &dh);
        double scaleX = 1, scaleY = 1;
        cairo_surface_get_device_scale(cairo_get_target(cr_), &scaleX, &scaleY);
        const TextureCache::Texture texture =
            textures_.Get(picture, tint, std::abs(dw) * scaleX, std::abs(dh) * scaleY);
        cairo_surface_t* surface = texture.surface;
        if (!surface) return;
        const double sx = into.width / texture.width, sy = into.height / texture.height;
        cairo_save(cr_);
        cairo_rectangle(cr_, into.x, into.y, into.width, into.height);
        cairo_clip(cr_);
        cairo_translate(cr_, into.x, into.y);
        cairo_scale(cr_, sx, sy);
        cairo_set_source_surface(cr_, surface, 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(cr_);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        // Bilinear is enough up close; shrinking a lot needs Cairo's averaging filter.
        cairo_pattern_set_filter(
            pattern, std::min(sx, sy) < 0.5 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
        if (alpha >= 1)
            cairo_paint(cr_);
        else
            cairo_paint_with_alpha(cr_, alpha);
        cairo_restore(cr_);
    }

    void DrawText(const ui::Text& text, const Rect& box, float alpha) {
        const Colour& c = text.color;
        const float a = c.a * alpha;
        const ui::InputField* field = EditedBy(text);
        // A focused field's label shows its caret even with no text.
        if (a <= 0 || (text.text().empty() && !field)) return;
        const TextLayout layout(text, box.width, box.height);
        const ui::Vec2 size = layout.size();
        const float y = box.y + (box.height - size.y) * ui::AnchorFraction(text.alignment).y;
        cairo_save(cr_);
        cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
        cairo_clip(cr_);
        if (field) DrawSelection(*field, layout.handle(), box.x, y, alpha);
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, a);
        cairo_move_to(cr_, box.x, y);
        pango_cairo_show_layout(cr_, layout.handle());
        if (field)
            DrawCaret(*field, layout.handle(), box, y);  // in the text's colour, still the source
        cairo_restore(cr_);
    }

    const ui::InputField* EditedBy(const ui::Text& label) const {
        for (const ui::InputField* field : edited_)
            if (field->textComponent.get() == &label) return field;
        return nullptr;
    }

    // The layout's top-left is at x, y.
    void DrawSelection(const ui::InputField& field, PangoLayout* layout, float x, float y,
                       float alpha) {
        const auto [selBegin, selEnd] = field.selectionRange();
        const int begin = LayoutIndex(layout, field.LabelIndex(selBegin)),
                  end = LayoutIndex(layout, field.LabelIndex(selEnd));
        if (begin >= end) return;
        cairo_set_source_rgba(cr_, kSelection.r, kSelection.g, kSelection.b, kSelection.a * alpha);
        std::unique_ptr<PangoLayoutIter, decltype(&pango_layout_iter_free)> line(
            pango_layout_get_iter(layout), pango_layout_iter_free);
        do {
            PangoLayoutLine* l = pango_layout_iter_get_line_readonly(line.get());
            // Each line's share of the selection, so a line the selection runs past is not
            // filled out to the box's edge.
            const int from = std::max(begin, l->start_index),
                      to = std::min(end, l->start_index + l->length);
            if (from >= to) continue;
            PangoRectangle extents;
            pango_layout_iter_get_line_extents(line.get(), nullptr, &extents);
            int* ranges = nullptr;
            int count = 0;
            // x ranges in layout coordinates, one for each run of a direction.
            pango_layout_line_get_x_ranges(l, from, to, &ranges, &count);
            const std::unique_ptr<int, decltype(&g_free)> owned(ranges, g_free);
            for (int i = 0; i < count; ++i)
                cairo_rectangle(cr_, x + Pixels(ranges[2 * i]), y + Pixels(extents.y),
                                Pixels(ranges[2 * i + 1] - ranges[2 * i]), Pixels(extents.height));
        } while (pango_layout_iter_next_line(line.get()));
        cairo_fill(cr_);
    }

    // A steady bar at the caret, as tall as its line, kept inside the box.
    void DrawCaret(const ui::InputField& field, PangoLayout* layout, const Rect& box, float y) {
        PangoRectangle strong;
        pango_layout_get_cursor_pos(
            layout, LayoutIndex(layout, field.LabelIndex(field.caretIndex())), &strong, nullptr);
        const float right = std::max(box.x, box.x + box.width - kCaretWidth);
        // On whole units, so the bar stays sharp.
        const float x =
            std::clamp(std::round(box.x + Pixels(strong.x) - kCaretWidth / 2), box.x, right);
        const float top = std::round(y + Pixels(strong.y));
        cairo_rectangle(cr_, x, top, kCaretWidth,
                        std::round(y + Pixels(strong.y + strong.height)) - top);
        cairo_fill(cr_);
    }

    cairo_t* cr_;
    TextureCache& textures_;
    // Objects whose box clips what lies under them (scroll rects' viewports seen above).
    std::vector<const engine::Object*> viewports_;
    // Fields with the keyboard met so far, whose labels show a caret.
    std::vector<const ui::InputField*> edited_;
};

}  // namespace

namespace {

// Whether the root's first drawing is one opaque colour over the whole target (a page's
// background): nothing of a clear would be left under it, and everything drawn over it keeps it
// opaque. `scale`: pixels a drawing unit.
bool CoversTarget(const engine::Object& root, int width, int height, double scaleX, double scaleY) {
    if (!root.activeInHierarchy()) return false;
    const ui::RectTransform* rt = nullptr;
    const ui::Image* first = nullptr;
    for (auto& owned : root.components()) {
        const engine::Component* c = owned.get();
        const std::uint32_t kinds = ui::KindsOf(*c);
        if (kinds & ui::kRectTransform) {
            if (!rt) rt = static_cast<const ui::RectTransform*>(c);
        } else if (!c->enabled) {
            continue;
        } else if (kinds & ui::kCanvasGroup) {
            if (static_cast<const ui::CanvasGroup*>(c)->alpha < 1.f) return false;
        } else if (kinds & (ui::kRawImage | ui::kText)) {
            if (!first) return false;
        } else if ((kinds & ui::kImage) && !first) {
            first = static_cast<const ui::Image*>(c);
        }
    }
    if (!first || first->sprite() || first->color().a < 1.f) return false;
    // The root's own box lands at the origin; one without a box spans the canvas.
    const ui::Vec2 size =
        rt ? ui::Vec2{rt->rect.width, rt->rect.height} : ui::CanvasOf(root.engine());
    return size.x * scaleX >= width && size.y * scaleY >= height;
}

}  // namespace

bool Renderer::Render(const engine::Object& root, Surface& into) {
    if (into.empty()) return false;
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(into.surface_, &scaleX, &scaleY);
    const bool covered = CoversTarget(root, into.width(), into.height(), scaleX, scaleY);
    if (!covered) into.Clear();
    cairo_t* cr = cairo_create(into.surface_);
    const auto* rt = root.GetComponent<ui::RectTransform>();
    const ui::Vec2 canvas = ui::CanvasOf(root.engine());
    // The root's own box lands at the origin; a root without one spans the canvas.
    const Rect outside =
        rt ? Rect{-rt->rect.x, -rt->rect.y, canvas.x, canvas.y} : Rect{0, 0, canvas.x, canvas.y};
    Painter painter(cr, textures_);
    painter.Visit(root, outside, 1.f,
                  Clip{0, 0, static_cast<float>(into.width()), static_cast<float>(into.height())});
    cairo_destroy(cr);
    cairo_surface_flush(into.surface_);
    into.opaque_ = covered;
    textures_.Sweep();
    return true;
}

Renderer& SharedRenderer() {
    static Renderer renderer;
    return renderer;
}

}  // namespace zarvo::render
