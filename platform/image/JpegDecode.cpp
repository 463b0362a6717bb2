/*
 * Recognises, measures and decodes JPEG data held in memory through TurboJPEG. The size test and
 * the decode each make a decompressor of their own, so the calls share no state and a failed one
 * leaves nothing behind. DecodeJpeg allocates from the size it is given before it reads any of the
 * data.
 */
#include "platform/image/JpegDecode.h"

#include <turbojpeg.h>

#include <climits>
#include <memory>

namespace zarvo::image {

JpegDecompressor::JpegDecompressor() : handle_(tjInitDecompress()) {}

JpegDecompressor::~JpegDecompressor() {
    if (handle_) tjDestroy(handle_);
}

// The length test comes first, so input under three bytes gives false without being indexed.
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::expected<std::pair<int, int>, std::string> JpegSize(std::span<const std::uint8_t> bytes) {
    // Where unsigned long is 32 bits, the cast below would cut a longer length short.
    if (bytes.size() > ULONG_MAX) return std::unexpected("picture data is too large");
    JpegDecompressor h;
    if (!h.get()) return std::unexpected("cannot start the JPEG decoder");
    int w = 0, ht = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(h.get(), JpegSource(bytes), static_cast<unsigned long>(bytes.size()),
                            &w, &ht, &subsampling, &colourspace) != 0)
        return std::unexpected(std::string("not a readable JPEG picture (") +
                               tjGetErrorStr2(h.get()) + ")");
    // Data holding only tables passes the header call without a frame, so 0 x 0 can come back as a
    // success.
    return std::pair{w, ht};
}

std::expected<Picture, std::string> DecodeJpeg(std::span<const std::uint8_t> bytes, int width,
                                               int height) {
    JpegDecompressor h;
    if (!h.get()) return std::unexpected("cannot start the JPEG decoder");
    Picture picture;
    picture.width = width;
    picture.height = height;
    // Starting from size_t keeps the product out of int arithmetic: 30000 x 30000 needs
    // 3,600,000,000 bytes, more than a 32-bit int holds.
    picture.rgba.assign(std::size_t{4} * width * height, 0x80);
    // A progressive file of endless scans costs time without adding pixels: those are refused.
    if (tjDecompress2(h.get(), JpegSource(bytes), static_cast<unsigned long>(bytes.size()),
                      picture.rgba.data(), width, width * 4, height, TJPF_RGBA,
                      TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(h.get()) != TJERR_WARNING)
        return std::unexpected(std::string("cannot decode picture (") + tjGetErrorStr2(h.get()) +
                               ")");
    // Rows the decoder did not reach stay grey, and opaque like the rest.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    // Also reached after a mere decoder warning, with the 0x80 fill showing wherever no pixels
    // were written.
    return picture;
}

}  // namespace zarvo::image
