// One UTF-8 character read from the start of outside bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarvo::text {

// Length of the well-formed UTF-8 sequence at the start of `s` (not empty) and its code point;
// 0 when the bytes are not one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeUtf8Character(std::string_view s, std::uint32_t& codePoint);

}  // namespace zarvo::text
