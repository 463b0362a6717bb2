// PNG decoding of outside bytes with libpng, which reads a chunk only as far as its bytes are
// there: the general-purpose decoder sizes its buffer from a chunk's claimed length first (a
// 300-byte file asked for 2 GB).
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>

#include "platform/image/Picture.h"

namespace zarvo::image {

// The bytes start with the PNG signature.
bool LooksLikePng(std::span<const std::uint8_t> bytes);

// Decodes into straight RGBA. `allowed` judges the size from the header before any pixel memory
// is taken; its error text is returned as it is.
std::expected<Picture, std::string> DecodePng(
    std::span<const std::uint8_t> bytes,
    const std::function<std::expected<void, std::string>(int width, int height)>& allowed);

}  // namespace zarvo::image
