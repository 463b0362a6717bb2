/*
 * Tells whether a picture's pixels are in memory and what identifies its content, and builds
 * pictures of one colour.
 */
#include "platform/image/Picture.h"

#include <algorithm>
#include <cstddef>

namespace zarvo::image {

bool HasPixels(const Picture& picture) {
    // Without the sign tests a 0x0 picture would pass, its empty buffer holding all zero bytes.
    return picture.width > 0 && picture.height > 0 &&
           picture.rgba.size() >= static_cast<std::size_t>(picture.width) *
                                      static_cast<std::size_t>(picture.height) * 4;
}

const void* PixelsIdentity(const Picture& picture) {
    if (picture.source) return picture.source.get();
    // A buffer that reallocates gets a new identity, even with equal bytes.
    return picture.rgba.data();
}

PictureRef MakePicture(int width, int height, std::uint32_t rgbaColour) {
    auto picture = std::make_shared<Picture>();
    picture->width = std::max(width, 0);
    picture->height = std::max(height, 0);
    const std::size_t pixels =
        static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height);
    // Shifting gives R, G, B, A order whatever the machine's byte order: 0xFF8000FF becomes 255,
    // 128, 0, 255.
    const std::uint8_t px[4] = {
        static_cast<std::uint8_t>(rgbaColour >> 24), static_cast<std::uint8_t>(rgbaColour >> 16),
        static_cast<std::uint8_t>(rgbaColour >> 8), static_cast<std::uint8_t>(rgbaColour)};
    picture->rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) std::copy_n(px, 4, picture->rgba.begin() + i * 4);
    return picture;
}

}  // namespace zarvo::image
