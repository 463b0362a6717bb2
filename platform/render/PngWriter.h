// Saves an image as a PNG file (RGBA, 8 bits a channel), favouring speed over size: zlib level 1
// and the Sub filter on every row.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "platform/image/Picture.h"
#include "platform/render/Surface.h"

namespace zarvo::render {

// False if the image is empty or the file cannot be written; a failed write leaves no file.
bool WritePng(const Surface& surface, const std::string& path);
bool WritePng(const image::Picture& picture, const std::string& path);
// The same PNG file, in memory.
std::expected<std::vector<std::uint8_t>, std::string> EncodePng(const image::Picture& picture);

}  // namespace zarvo::render
