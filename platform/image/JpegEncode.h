// JPEG encoding of pictures (slide captures for export) and a check that JPEG bytes are whole.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "platform/image/Picture.h"

namespace zarvo::image {

// Baseline JPEG, 4:2:0 chroma subsampling, quality 1..100. The alpha channel is ignored: captures
// are opaque. Safe to call from any thread.
std::expected<std::string, std::string> EncodeJpeg(const Picture& picture, int quality = 75);

// The same from pixels in memory, `stride` bytes a row, in `layout` (premultiplied BGRA is read as
// BGRX: right for an opaque picture, whose colours premultiplying leaves as they are).
std::expected<std::string, std::string> EncodeJpegPixels(const std::uint8_t* pixels, int width,
                                                         int height, int stride, PixelLayout layout,
                                                         int quality = 75);

// True when `bytes` hold a JPEG whose header can be read and which ends with the end-of-image
// marker (a truncated file passes the header check alone). Fills width and height when given.
bool IsValidJpeg(std::string_view bytes, int* width = nullptr, int* height = nullptr);

}  // namespace zarvo::image
