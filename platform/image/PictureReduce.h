// Shrinking pictures with an area filter: each output pixel is the average of the source pixels
// it covers (weighted by how much of each it covers, and by their alpha), so a reduced picture
// looks like the original seen from further away, with no aliasing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/image/Picture.h"

namespace zarvo::image {

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// The largest size of the picture's proportions with at most `maxPixels` pixels (each side at
// least 1); the size itself when it already fits.
Size FitPixels(int width, int height, std::size_t maxPixels);

// Reduces straight RGBA pixels `in` (`from`, no gaps between rows) to `size` (no larger than
// `from` on either side) into `out`, written as `layout` says, `stride` bytes a row; every colour
// is multiplied by `tint` (0xRRGGBB; white leaves it) on the way. Any thread.
void ReduceInto(const std::uint8_t* in, Size from, std::uint8_t* out, Size size, int stride,
                PixelLayout layout, std::uint32_t tint = 0xFFFFFF);

// `in` reduced to at most `maxPixels` pixels, straight RGBA; a copy when it already fits.
Picture ReduceToFit(const Picture& in, std::size_t maxPixels);

}  // namespace zarvo::image
