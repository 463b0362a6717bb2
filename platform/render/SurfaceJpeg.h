// A rendered image straight to JPEG: an opaque one is read in the renderer's own pixel layout,
// with no copy; one with see-through pixels is un-premultiplied first, as a picture would be.
#pragma once

#include <expected>
#include <string>

#include "platform/render/Surface.h"

namespace zarvo::render {

std::expected<std::string, std::string> EncodeJpeg(const Surface& surface, int quality = 75);

}  // namespace zarvo::render
