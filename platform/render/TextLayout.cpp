#include "platform/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"

namespace zarvo::render {
namespace {

// One context for every layout, measured or drawn, so both agree. Metrics are not hinted:
// sizes then do not depend on where a line lands on the pixel grid.
PangoContext* SharedContext() {
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        // Pango's font caches go at exit, so a leak checker sees only what fontconfig keeps.
        std::atexit([] {
            g_object_unref(SharedContext());
            pango_cairo_font_map_set_default(nullptr);
        });
        return c;
    }();
    return context;
}

PangoFontDescription* FontFor(int pixels, bool bold) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family_static(font, "DejaVu Sans");
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, std::max(pixels, 1) * PANGO_SCALE);
    return font;
}

int ToPango(float pixels) {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * PANGO_SCALE));
}

// Pango wants UTF-8; anything else is shown with replacement characters instead of dropped.
std::string ValidUtf8(const std::string& s) {
    if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return s;
    gchar* valid = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

// Whether the text starts, at its first letter, in a script written right to left (what
// decides the direction Pango gives the paragraph).
bool StartsRightToLeft(const std::string& s) {
    for (const gchar* p = s.c_str(); *p; p = g_utf8_next_char(p)) {
        switch (g_unichar_get_script(g_utf8_get_char(p))) {
            case G_UNICODE_SCRIPT_COMMON:
            case G_UNICODE_SCRIPT_INHERITED:
            case G_UNICODE_SCRIPT_UNKNOWN:
                continue;
            case G_UNICODE_SCRIPT_ARABIC:
            case G_UNICODE_SCRIPT_HEBREW:
            case G_UNICODE_SCRIPT_SYRIAC:
            case G_UNICODE_SCRIPT_THAANA:
            case G_UNICODE_SCRIPT_NKO:
            case G_UNICODE_SCRIPT_SAMARITAN:
            case G_UNICODE_SCRIPT_MANDAIC:
            case G_UNICODE_SCRIPT_ADLAM:
            case G_UNICODE_SCRIPT_MENDE_KIKAKUI:
            case G_UNICODE_SCRIPT_HANIFI_ROHINGYA:
                return true;
            default:
                return false;
        }
    }
    return false;
}

PangoAlignment AlignmentFor(float fractionX, bool rightToLeft) {
    // For a right-to-left paragraph Pango swaps left and right; swap them back so the anchor
    // names the side of the box.
    if (fractionX == 0.5f) return PANGO_ALIGN_CENTER;
    const bool left = fractionX < 0.5f;
    return left != rightToLeft ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
}

}  // namespace

TextLayout::TextLayout(const ui::Text& text, float maxWidth, float maxHeight)
    : layout_(pango_layout_new(SharedContext())) {
    const std::string s = ValidUtf8(text.text());
    pango_layout_set_text(layout_, s.data(), static_cast<int>(s.size()));
    const bool bounded = maxWidth >= 0;
    if (bounded) pango_layout_set_width(layout_, ToPango(maxWidth));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(
        layout_, AlignmentFor(ui::AnchorFraction(text.alignment).x, StartsRightToLeft(s)));

    const int largest = std::max(text.fontSize.get(), 1);
    if (text.bestFit && text.wrap && bounded && maxHeight >= 0 &&
        !FitsAt(largest, text.bold, maxWidth, maxHeight)) {
        // The largest size that fits: the whole text takes no less room at a larger size. Each
        // try shapes the whole text, so the search starts where the text's area says it fits
        // (it grows with the square of the size) and steps out from there.
        const int smallest = std::clamp(text.bestFitMinSize.get(), 1, largest);
        int fits = 0, tooLarge = largest;  // fits: the largest size known to fit, 0 for none
        const float tall = size().y;
        const float estimate = tall > 0 ? largest * std::sqrt(maxHeight / tall) : 0.f;
        const int guess =
            std::max(smallest, std::min(largest - 1, static_cast<int>(std::floor(estimate))));
        if (smallest == largest) {
            // The one size allowed does not fit.
        } else if (FitsAt(guess, text.bold, maxWidth, maxHeight)) {
            fits = guess;
            // Up in growing steps until a size does not fit.
            for (int step = 1; fits + step < tooLarge; step *= 2) {
                if (!FitsAt(fits + step, text.bold, maxWidth, maxHeight)) {
                    tooLarge = fits + step;
                    break;
                }
                fits += step;
            }
        } else {
            tooLarge = guess;
            if (guess > smallest && FitsAt(smallest, text.bold, maxWidth, maxHeight))
                fits = smallest;
        }
        if (fits > 0) {
            while (tooLarge - fits > 1) {
                const int middle = fits + (tooLarge - fits) / 2;
                (FitsAt(middle, text.bold, maxWidth, maxHeight) ? fits : tooLarge) = middle;
            }
        }
        SetFontSize(fits > 0 ? fits : smallest, text.bold);
    } else {
        SetFontSize(largest, text.bold);
    }

    if (!text.wrap) {
        // Ellipsizing at the default height keeps each paragraph to one line.
        if (bounded) pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
    } else if (maxHeight >= 0) {
        pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
        pango_layout_set_height(layout_, ToPango(maxHeight));
    }
}

void TextLayout::SetFontSize(int pixels, bool bold) {
    PangoFontDescription* font = FontFor(pixels, bold);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    fontSize_ = pixels;
}

bool TextLayout::FitsAt(int pixels, bool bold, float maxWidth, float maxHeight) {
    SetFontSize(pixels, bold);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout_, &w, &h);
    return h <= maxHeight && w <= maxWidth;
}

bool TextLayout::cut() const {
    return pango_layout_is_ellipsized(layout_);
}

TextLayout::~TextLayout() {
    g_object_unref(layout_);
}

ui::Vec2 TextLayout::size() const {
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace zarvo::render
