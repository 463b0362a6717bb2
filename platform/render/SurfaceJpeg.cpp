#include "platform/render/SurfaceJpeg.h"

#include <bit>

#include "platform/image/JpegEncode.h"

namespace zarvo::render {

std::expected<std::string, std::string> EncodeJpeg(const Surface& surface, int quality) {
    if (surface.empty()) return std::unexpected("the camera drew nothing");
    // A premultiplied word of an opaque pixel is its colour; in memory it is B, G, R, A here.
    if constexpr (std::endian::native == std::endian::little)
        if (surface.Opaque())
            return image::EncodeJpegPixels(reinterpret_cast<const std::uint8_t*>(surface.Row(0)),
                                           surface.width(), surface.height(), surface.stride(),
                                           image::PixelLayout::PremultipliedBgra, quality);
    image::Picture straight;
    surface.CopyTo(straight);
    return image::EncodeJpeg(straight, quality);
}

}  // namespace zarvo::render
