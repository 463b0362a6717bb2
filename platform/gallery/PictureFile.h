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
    std::size_t maxFileBytes = 64u << 20;
    // 8192 on a side, and enough pixel memory for a 24-megapixel photo (6000x4000 is 96 MB).
    image::DecodeLimits pixels{8192, 8192, 128u << 20};
};

// Any thread. Never throws.
std::expected<image::Picture, std::string> LoadPictureFile(const std::string& path,
                                                           const PictureFileLimits& limits = {});

}  // namespace zarvo::gallery
