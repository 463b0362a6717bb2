#include "platform/text/Blank.h"

#include <cstdint>

namespace zarvo::text {
namespace {

bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Decodes one code point at `i`, advancing it; returns false on invalid UTF-8.
bool Next(std::string_view s, std::size_t& i, std::uint32_t& out) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b < 0x80) {
        out = b;
    } else if ((b & 0xE0) == 0xC0) {
        out = b & 0x1F;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        out = b & 0x0F;
        extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        out = b & 0x07;
        extra = 3;
    } else {
        return false;
    }
    ++i;
    // Each continuation byte adds six bits: E3 80 80 starts as 3, becomes 0xC0, then 0x3000, the
    // ideographic space. A sequence cut short by the end of the text fails here.
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= s.size()) return false;
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return false;
        out = (out << 6) | (c & 0x3F);
    }
    return true;
}

}  // namespace

bool IsBlank(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::uint32_t c;
        if (!Next(utf8, i, c) || !IsWhiteSpace(c)) return false;
    }
    return true;
}

}  // namespace zarvo::text
