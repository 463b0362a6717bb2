/*
 * Walks UTF-8 by looking at lead and continuation bytes. The boundary functions and the count only
 * tell continuation bytes from the rest, and never check that a sequence is valid. ValidUtf8 does
 * the full decoding, one character at a time.
 */
#include "platform/ui/input/Utf8.h"

namespace zarvo::ui::input {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed character starting at `at`, or 0 when it is not one.
std::size_t WellFormedLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // least is the smallest code point that needs this many bytes; anything below it is an
    // overlong form. C0 80 decodes to 0, under 0x80, and is refused.
    char32_t cp = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off by the end of the text is not read past
    // it.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(text[at + i])) return 0;
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::size_t SnapToBoundary(std::string_view text, std::size_t at) {
    // Also keeps the loop below from reading beyond the last byte.
    if (at >= text.size()) return text.size();
    while (at > 0 && IsContinuation(text[at])) --at;
    return at;
}

std::size_t NextBoundary(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
    return at;
}

std::size_t PreviousBoundary(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    // Steps onto the previous character's last byte, then back to its start: after a two-byte
    // character, 2 becomes 1, then 0.
    return SnapToBoundary(text, (at > text.size() ? text.size() : at) - 1);
}

std::size_t AdvanceCodePoints(std::string_view text, std::size_t at, std::size_t count) {
    for (; count > 0 && at < text.size(); --count) at = NextBoundary(text, at);
    return at;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuation(c)) ++count;
    return count;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = WellFormedLength(text, i)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out.append(kReplacement);
            // Only one byte is skipped, so the next is tested as a possible start. A three-byte
            // character missing its last byte gives two replacements.
            ++i;
        }
    }
    return out;
}

}  // namespace zarvo::ui::input
