/*
 * Converts in both directions between a picture and the Base64 text of its PNG file. The way out
 * encodes the pixels as PNG and then the bytes as text. The way back decodes the text, reads the
 * size from the PNG header through GetImageSize and ReadInt, checks it against the decoder's
 * limits and only then decodes the image. Each step's failure is returned at once as an error
 * text.
 */
#include "Scripts/Classes/TextureToBase64Tool.h"

#include "platform/image/PictureDecode.h"
#include "platform/render/PngWriter.h"
#include "platform/text/Base64.h"

namespace zarvo {

std::expected<std::string, std::string> TextureToBase64Tool::Texture2DToBase64(
    const image::Picture& texture) {
    auto png = render::EncodePng(texture);
    if (!png) return std::unexpected(png.error());
    return text::Base64Encode(*png);
}

std::expected<int, std::string> TextureToBase64Tool::ReadInt(
    std::span<const std::uint8_t> imageData, std::size_t offset) {
    // The first test keeps the subtraction from wrapping round, as both values are unsigned. With
    // 24 bytes, offset 22 passes with 2 left and offset 23 is refused.
    if (offset >= imageData.size() || imageData.size() - offset < 2)
        return std::unexpected("picture data of " + std::to_string(imageData.size()) +
                               " bytes has no header value at " + std::to_string(offset));
    // Bytes 2 and 128 give 2 * 256 + 128 = 640. The result lies between 0 and 65535.
    return imageData[offset] * 256 + imageData[offset + 1];
}

std::expected<void, std::string> TextureToBase64Tool::GetImageSize(
    std::span<const std::uint8_t> imageData, int& width, int& height) {
    // Both values are read before either output is written, so a failure leaves the caller's width
    // and height as they were.
    auto w = ReadInt(imageData, 18);
    if (!w) return std::unexpected(w.error());
    auto h = ReadInt(imageData, 22);
    if (!h) return std::unexpected(h.error());
    width = *w;
    height = *h;
    return {};
}

std::expected<image::PictureRef, std::string> TextureToBase64Tool::Base64ToTexture2D(
    std::string_view encodedData) {
    auto bytes = text::Base64Decode(encodedData);
    if (!bytes) return std::unexpected(bytes.error());
    // 24 is the 8-byte signature, 8 bytes of chunk length and type, and 4 bytes each for width and
    // height.
    if (bytes->size() < 24)
        return std::unexpected("picture data of " + std::to_string(bytes->size()) +
                               " bytes is too short for a PNG header");
    int width = 0, height = 0;
    if (auto size = GetImageSize(*bytes, width, height); !size)
        return std::unexpected(size.error());
    // Bounded before any pixel memory is taken: the header may ask for 65535 by 65535.
    const image::DecodeLimits limits;
    // Needs its own test, since a size of 0 would pass the upper limits below.
    if (width == 0 || height == 0)
        return std::unexpected("the PNG header gives no size (" + std::to_string(width) + "x" +
                               std::to_string(height) + ")");
    // Four bytes per pixel. Starting with 4ull makes the whole product 64 bits wide: 65535 by
    // 65535 needs 17179344900 bytes, which 32 bits cannot hold.
    if (width > limits.maxWidth || height > limits.maxHeight ||
        4ull * static_cast<unsigned>(width) * static_cast<unsigned>(height) > limits.maxBytes)
        return std::unexpected("the PNG header asks for " + std::to_string(width) + "x" +
                               std::to_string(height) + ", over the limit of " +
                               std::to_string(limits.maxWidth) + "x" +
                               std::to_string(limits.maxHeight));
    // The decode below replaces size and pixels whatever its outcome, so the pixels of the
    // header's size are not filled first. A failed decode is not the caller's business.
    auto picture = std::make_shared<image::Picture>();
    picture->width = width;
    picture->height = height;
    image::LoadImageInto(*picture, *bytes);
    return picture;
}

}  // namespace zarvo
