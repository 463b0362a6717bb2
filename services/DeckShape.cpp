#include "services/DeckShape.h"

#include <charconv>

namespace zarvo::services {
namespace {

bool ParseWhole(std::string_view text, int lowest, int highest, int& value) {
    int parsed = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size()) return false;
    if (parsed < lowest || parsed > highest) return false;
    value = parsed;
    return true;
}

}  // namespace

bool ParseContentSlides(std::string_view text, int& slides) {
    return ParseWhole(text, 1, kMostContentSlides, slides);
}

bool ParsePictureSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseWhole(text.substr(0, x), 16, kLargestServedSide, w) ||
        !ParseWhole(text.substr(x + 1), 16, kLargestServedSide, h))
        return false;
    width = w;
    height = h;
    return true;
}

}  // namespace zarvo::services
