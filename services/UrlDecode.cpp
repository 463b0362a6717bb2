/*
 * Decodes in one pass from left to right, so decoded bytes are not looked at again: %2B gives a
 * plus sign even when plusIsSpace is set, and %2541 gives %41.
 */
#include "services/UrlDecode.h"

namespace zarvo::services {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string DecodeUrlComponent(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The length test comes first so that a '%' near the end reads nothing past the text.
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += (c == '+' && plusIsSpace) ? ' ' : c;
        }
    }
    return out;
}

}  // namespace zarvo::services
