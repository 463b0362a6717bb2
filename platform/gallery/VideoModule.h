// What the video module hands the gallery. The video decoding (libavformat, libavcodec,
// libswscale) lives in a loadable module of its own, so that a run that never meets a video never
// loads those libraries: together they are most of the program's start-up. Module and program
// are built together; the version tells a module left over from another build.
#pragma once

#include <cstddef>
#include <expected>
#include <string>

#include "platform/image/Picture.h"

namespace zarvo::gallery {

inline constexpr int kVideoModuleVersion = 1;

struct VideoModule {
    int version = kVideoModuleVersion;
    // What the module was built with, so a picture laid out otherwise is never handed over.
    std::size_t pictureSize = sizeof(image::Picture);
    // The frame shown at `seconds` (the first decodable frame when negative; the last one when
    // the video is shorter), as RGBA, scaled down to fit `maxSize` on its longer side when
    // maxSize > 0. Only local files in common video containers are opened. Never throws.
    std::expected<image::Picture, std::string> (*readFrame)(const std::string& path, int maxSize,
                                                            double seconds) = nullptr;
    // Whether the file reads as a container with a decodable video stream.
    bool (*hasVideoStream)(const std::string& path) = nullptr;
};

// The module's one exported function.
inline constexpr const char* kVideoModuleEntry = "zarvo_video_module";
using VideoModuleEntry = const VideoModule* (*)();

}  // namespace zarvo::gallery
