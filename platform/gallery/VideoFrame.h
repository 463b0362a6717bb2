// Reading single frames out of video files (libavformat/libavcodec/libswscale), for thumbnails.
#pragma once

#include <expected>
#include <string>

#include "platform/image/Picture.h"

namespace zarvo::gallery {

// The frame shown at `seconds` (the first decodable frame when negative; the last one when the
// video is shorter), as RGBA, scaled down to fit `maxSize` on its longer side when maxSize > 0.
// Only local files in common video containers are opened. Never throws.
std::expected<image::Picture, std::string> ReadVideoFrame(const std::string& path, int maxSize,
                                                          double seconds);

// Whether libavformat reads `path` as a container with a decodable video stream.
bool HasVideoStream(const std::string& path);

}  // namespace zarvo::gallery
