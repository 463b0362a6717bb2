/*
 * Builds the 33 opening bytes of a PNG: 8 of signature, then length, type, 13 of data and a
 * checksum.
 */
#include "tests/support/PngHeader.h"

#include <cstddef>

namespace zarvo::test {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // The mask is all ones when the low bit is set, otherwise zero, so no branch is needed.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Put32(out, 13);
    const std::size_t typeAt = out.size();
    out.insert(out.end(), {'I', 'H', 'D', 'R'});
    Put32(out, width);
    Put32(out, height);
    out.insert(out.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    // Covers type and data, 17 bytes; the length field stays out.
    Put32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
    return out;
}

}  // namespace zarvo::test
