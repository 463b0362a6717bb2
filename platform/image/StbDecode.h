// GIF (first frame) and BMP decoding through stb_image, the two formats it serves here. Its
// decoders read some pixels from local tables that a file need not fill (a BMP's palette holds
// only the colours the file lists, while its pixels may name any index), so this file is built
// with automatic variables zero-filled: such pixels come out black, the same on every
// decode, instead of whatever the stack held.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>

namespace zarvo::image::stb {

struct Size {
    int width = 0, height = 0;
};

// The size in the file's header; why not when stb cannot read one.
std::expected<Size, std::string> ReadSize(std::span<const std::uint8_t> bytes);

struct Free {
    void operator()(std::uint8_t* pixels) const;
};
using Pixels = std::unique_ptr<std::uint8_t, Free>;

// Straight RGBA pixels and the size stb decoded (which the caller holds to its limits again);
// why not when the file does not decode.
struct Decoded {
    Pixels rgba;
    Size size;
};
std::expected<Decoded, std::string> Decode(std::span<const std::uint8_t> bytes);

}  // namespace zarvo::image::stb
