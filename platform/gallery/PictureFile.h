// Reading a picture file from disk into a Picture, with limits on the file and on the pixels, so
// that a hostile or oversized file fails cleanly instead of exhausting memory.
#pragma once

#include <cstddef>
#include <expected>
#include <string>

#include "platform/image/Picture.h"
#include "platform/image/PictureDecode.h"

namespace zarvo::gallery {

struct PictureFileLimits {
    std::size_t maxFileBytes = 256u << 20;
    // What a phone's gallery holds loads: a JPEG is decoded at a reduced scale, so any size does;
    // other formats are decoded whole before they are reduced, up to 128 megapixels (a
    // 20000x2000 panorama is 40). Every picture keeps at most the decoder's usual pixel count.
    image::DecodeLimits pixels{65535, 65535, std::size_t{512} << 20};
};

// Any thread. Never throws.
std::expected<image::Picture, std::string> LoadPictureFile(const std::string& path,
                                                           const PictureFileLimits& limits = {});

}  // namespace zarvo::gallery
