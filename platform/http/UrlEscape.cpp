/*
 * Escapes text in one pass over its bytes, reserving for the worst case of three output characters
 * each.
 */
#include "platform/http/UrlEscape.h"

namespace zarvo::http {

std::string EscapeUrlText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so bytes from 0x80 up never give a negative index into kHex.
    for (unsigned char c : text) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '(' || c == ')' || c == '*' || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (kept) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            // Byte 0xC3 gives 12, then 3, and so becomes %c3.
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace zarvo::http
