// The start of a PNG file alone: its signature and a header chunk (8-bit RGBA, with a right CRC)
// claiming any size, but no pixels, for tests of what a decoder does before it allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarvo::test {

std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height);

// The CRC-32 of PNG chunks (type and data).
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n);

}  // namespace zarvo::test
