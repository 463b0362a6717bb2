#include "platform/image/StbDecode.h"

#include <climits>

// Only the formats pictures arrive in, to keep the decoder's attack surface small. JPEG and PNG
// go to libjpeg-turbo and libpng instead: stb_image 2.27 writes past its Huffman tables when a
// JPEG table claims more than 256 codes, and allocates whatever a PNG chunk's length claims.
// Static so that this copy of stb_image cannot clash with another one linked into the same
// program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace zarvo::image::stb {
namespace {

// stb's failure reason is per thread, so reading it right after the failing call is safe.
std::string Reason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown error";
}

}  // namespace

void Free::operator()(std::uint8_t* pixels) const {
    stbi_image_free(pixels);
}

std::expected<Size, std::string> ReadSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::unexpected("too large");
    Size size;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &size.width,
                               &size.height, &channels))
        return std::unexpected(Reason());
    return size;
}

std::expected<Decoded, std::string> Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::unexpected("too large");
    Decoded decoded;
    int channels = 0;
    decoded.rgba.reset(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                             &decoded.size.width, &decoded.size.height, &channels,
                                             4));
    if (!decoded.rgba) return std::unexpected(Reason());
    return decoded;
}

}  // namespace zarvo::image::stb
