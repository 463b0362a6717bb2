// JPEG decoding of outside bytes (generated pictures, gallery files) with libjpeg-turbo, which
// refuses malformed Huffman tables that the general-purpose decoder would write past.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "platform/image/Picture.h"

namespace zarvo::image {

// The bytes start with a JPEG start-of-image marker.
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);

// The frame's size from its header; an error text when the header cannot be read.
std::expected<std::pair<int, int>, std::string> JpegSize(std::span<const std::uint8_t> bytes);

// Decodes into straight RGBA of `width` x `height` (the size JpegSize gave, checked against the
// caller's limits first). Damage after a readable header (a truncated file) leaves the rest of
// the picture grey, as viewers show it.
std::expected<Picture, std::string> DecodeJpeg(std::span<const std::uint8_t> bytes, int width,
                                               int height);

}  // namespace zarvo::image
