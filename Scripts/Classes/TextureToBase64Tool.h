// Turns a picture into Base64 text of its PNG file, and such text back into a picture. No
// operation of the app uses it yet. Keeps no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "platform/image/Picture.h"

namespace zarvo {

class TextureToBase64Tool {
  public:
    // Fails only for a picture without pixels.
    static std::expected<std::string, std::string> Texture2DToBase64(const image::Picture& texture);

    // A new picture, of the size the PNG header gives, then holding the decoded image. Refused
    // with an error, and no picture made: text that is not Base64, fewer than 24 bytes, a header
    // size of 0 or over the decoder's limits. Bytes that do not decode as an image still give a
    // picture: the decoder's error picture (8x8, magenta and black).
    static std::expected<image::PictureRef, std::string> Base64ToTexture2D(
        std::string_view encodedData);

    // The lower 16 bits of a PNG header's width (bytes 16-19) and height (bytes 20-23).
    static std::expected<void, std::string> GetImageSize(std::span<const std::uint8_t> imageData,
                                                         int& width, int& height);
    // The bytes at offset and offset + 1 as a big-endian unsigned 16-bit number.
    static std::expected<int, std::string> ReadInt(std::span<const std::uint8_t> imageData,
                                                   std::size_t offset);
};

}  // namespace zarvo
