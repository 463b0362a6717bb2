// Recognising a picture by its first bytes, whatever its file is called.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zarvo::gallery {

// How many leading bytes IsPictureHeader looks at (fewer are fine: it is then more careful).
inline constexpr std::size_t kPictureHeaderBytes = 32;

// The bytes start like a PNG, JPEG, GIF or BMP file.
bool IsPictureHeader(std::span<const std::uint8_t> head);

}  // namespace zarvo::gallery
