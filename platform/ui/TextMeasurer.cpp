#include "platform/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Text.h"

namespace zarvo::ui {

Vec2 EstimatingMeasurer::Measure(const Text& text, float maxWidth) {
    const float size = static_cast<float>(std::max(text.fontSize.get(), 1));
    const float advance = size * (text.bold ? 0.6f : 0.55f);
    const float lineHeight = std::ceil(size * 1.2f);
    const bool wrap = text.wrap && maxWidth >= 0;
    const std::string& s = text.text();
    float widest = 0, line = 0, word = 0;
    int lines = 1;
    auto breakLine = [&] {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
    };
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const bool end = i == s.size();
        const char c = end ? '\n' : s[i];
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a code point
        if (c == ' ' || c == '\n') {
            if (wrap && line > 0 && line + word > maxWidth) breakLine();
            line += word;
            word = 0;
            if (c == '\n') {
                if (!end) breakLine();
            } else {
                line += advance;
            }
        } else {
            word += advance;
        }
    }
    widest = std::max(widest, line);
    return {widest, s.empty() ? 0.f : lineHeight * static_cast<float>(lines)};
}

Vec2 MeasureText(const Text& text, float maxWidth) {
    if (LayoutSystem* layout = text.gameObject().engine().facilities().layout)
        return layout->Measure(text, maxWidth);
    return EstimatingMeasurer{}.Measure(text, maxWidth < 0 ? -1 : maxWidth);
}

}  // namespace zarvo::ui
