#include "platform/image/PngDecode.h"

#include <png.h>

#include <cstring>
#include <memory>

namespace zarvo::image {
namespace {

// Frees what libpng holds for the image on every road out (a no-op once a read has finished).
struct ImageReader {
    png_image image{};
    ImageReader() { image.version = PNG_IMAGE_VERSION; }
    ~ImageReader() { png_image_free(&image); }
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;
    std::string Why() const {
        return image.message[0] ? std::string(image.message) : std::string("unknown error");
    }
};

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

std::expected<Picture, std::string> DecodePng(
    std::span<const std::uint8_t> bytes,
    const std::function<std::expected<void, std::string>(int width, int height)>& allowed) {
    // The header chunk comes first in every PNG: its size is judged before libpng reads on (to
    // the first data chunk, which a header-only file has not got).
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        auto be32 = [&](std::size_t at) {
            return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
                   std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
        };
        const std::uint32_t w = be32(16), h = be32(20);
        if (w <= 0x7FFFFFFF && h <= 0x7FFFFFFF)
            if (auto ok = allowed(static_cast<int>(w), static_cast<int>(h)); !ok)
                return std::unexpected(ok.error());
    }
    ImageReader reader;
    png_image& image = reader.image;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::unexpected("not a readable PNG picture (" + reader.Why() + ")");
    if (image.width > 0x7FFFFFFF || image.height > 0x7FFFFFFF)
        return std::unexpected("picture size is out of range");
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    if (auto ok = allowed(w, h); !ok) return std::unexpected(ok.error());

    // Straight (not premultiplied) 8-bit RGBA, whatever the file holds.
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = w;
    picture.height = h;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
        return std::unexpected("cannot decode picture (" + reader.Why() + ")");
    return picture;
}

}  // namespace zarvo::image
