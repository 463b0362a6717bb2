/*
 * Measures a label by laying it out; empty text measures zero, and unwrapped text passes -1 as
 * width.
 */
#include "platform/render/PangoTextMeasurer.h"

#include "platform/render/TextLayout.h"
#include "platform/ui/Text.h"

namespace zarvo::render {

ui::Vec2 PangoTextMeasurer::Measure(const ui::Text& text, float maxWidth) {
    if (text.text().empty()) return {};
    return TextLayout(text, text.wrap ? maxWidth : -1).size();
}

}  // namespace zarvo::render
