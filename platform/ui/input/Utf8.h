// Byte offsets into UTF-8 text that stay on code-point boundaries: a caret or a cut never lands
// inside a character's bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarvo::ui::input {

// A byte that continues a multi-byte character (10xxxxxx).
inline bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `at` clamped to the text, then moved back to the start of the character it falls in.
std::size_t SnapToBoundary(std::string_view text, std::size_t at);
// The boundary one code point after / before `at` (the end / the start when there is none).
std::size_t NextBoundary(std::string_view text, std::size_t at);
std::size_t PreviousBoundary(std::string_view text, std::size_t at);
// The boundary `count` code points after `at`, or the end.
std::size_t AdvanceCodePoints(std::string_view text, std::size_t at, std::size_t count);
std::size_t CountCodePoints(std::string_view text);

// The text with every byte that does not belong to a well-formed character (stray continuation
// bytes, truncated or overlong sequences, surrogates, values past U+10FFFF) replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace zarvo::ui::input
