#include "platform/ui/TextMeasurer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Text.h"

namespace zarvo::ui {
namespace {

// Every glyph about half an em wide, lines 1.2 em apart; words wrap greedily.
class EstimatingMeasurer final : public TextMeasurer {
  public:
    Vec2 Measure(const Text& text, float maxWidth) override {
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
};

struct Remembered {
    std::weak_ptr<char> alive;
    std::uint64_t version = 0;
    std::array<std::pair<float, Vec2>, 4> sizes{};
    int count = 0, next = 0;
};

struct Cache {
    TextMeasurer* installed = nullptr;
    std::unordered_map<const Text*, Remembered> byLabel;
    std::size_t sweepAt = 256;

    // Labels that are gone leave entries behind; drop them once the table has doubled.
    void SweepIfDue() {
        if (byLabel.size() < sweepAt) return;
        std::erase_if(byLabel, [](const auto& kv) { return kv.second.alive.expired(); });
        sweepAt = std::max<std::size_t>(256, byLabel.size() * 2);
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

void TextMeasurer::Install(TextMeasurer* measurer) {
    if (measurer == cache().installed) return;
    cache().installed = measurer;
    cache().byLabel.clear();
    LayoutSystem::MarkDirty();
}

TextMeasurer& TextMeasurer::Current() {
    static EstimatingMeasurer estimate;
    return cache().installed ? *cache().installed : estimate;
}

Vec2 MeasureText(const Text& text, float maxWidth) {
    if (maxWidth < 0) maxWidth = -1;
    Cache& c = cache();
    Remembered& r = c.byLabel[&text];
    // A live token means the same label is still at this address; its version counts its changes.
    if (r.alive.expired() || r.version != text.changeVersion()) {
        r.alive = text.watch();
        r.version = text.changeVersion();
        r.count = r.next = 0;
    }
    for (int i = 0; i < r.count; ++i)
        if (r.sizes[i].first == maxWidth) return r.sizes[i].second;
    const Vec2 size = TextMeasurer::Current().Measure(text, maxWidth);
    r.sizes[r.next] = {maxWidth, size};
    r.next = (r.next + 1) % static_cast<int>(r.sizes.size());
    r.count = std::min(r.count + 1, static_cast<int>(r.sizes.size()));
    c.SweepIfDue();
    return size;
}

}  // namespace zarvo::ui
