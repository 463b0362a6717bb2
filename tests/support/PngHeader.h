// The start of a PNG file alone: its signature and a header chunk (8-bit RGBA, with a right CRC)
// claiming any size, but no pixels, for tests of what a decoder does before it allocates.
#pragma once

#include <cstdint>
#include <vector>

namespace zarvo::test {

std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height);

}  // namespace zarvo::test
