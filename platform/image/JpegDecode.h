// JPEG decoding of outside bytes (generated pictures, gallery files) with libjpeg-turbo, which
// refuses malformed Huffman tables that the general-purpose decoder would write past.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "platform/image/Picture.h"

namespace zarvo::image {

// One TurboJPEG decompressor, for one file: a handle keeps the tables of the files it read, so a
// file that lacks one would decode with another's. TurboJPEG's header stays in the .cpp files:
// `get` is its tjhandle, null when the decoder could not start.
class JpegDecompressor {
  public:
    JpegDecompressor();
    ~JpegDecompressor();
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;
    void* get() const { return handle_; }

  private:
    void* handle_;
};

// The bytes as TurboJPEG takes its source: a non-const pointer, though it only reads it.
inline unsigned char* JpegSource(std::span<const std::uint8_t> bytes) {
    return const_cast<unsigned char*>(bytes.data());
}

// The bytes start with a JPEG start-of-image marker.
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);

// The frame's size from its header; an error text when the header cannot be read.
std::expected<std::pair<int, int>, std::string> JpegSize(std::span<const std::uint8_t> bytes);

// Decodes into straight RGBA of `width` x `height` (the size JpegSize gave, checked against the
// caller's limits first). Damage after a readable header (a truncated file) leaves the rest of
// the picture grey, as viewers show it.
std::expected<Picture, std::string> DecodeJpeg(std::span<const std::uint8_t> bytes, int width,
                                               int height);

}  // namespace zarvo::image
