// The video module (see VideoModule.h), loaded the first time a video is read or probed and kept
// for the rest of the process, as a library linked at start would be.
#pragma once

#include <expected>
#include <string>

#include "platform/image/Picture.h"

namespace zarvo::gallery {

struct VideoModule;

class VideoLibrary {
  public:
    // `modulePath` empty: the module built beside the running program. A path without a folder
    // is refused, not searched for.
    explicit VideoLibrary(std::string modulePath = {});

    // As VideoModule's; when the module cannot be loaded, the error says so and why.
    std::expected<image::Picture, std::string> ReadFrame(const std::string& path, int maxSize,
                                                         double seconds);
    // False too when the module cannot be loaded.
    bool HasVideoStream(const std::string& path);

    // The module's file as loaded (or as tried).
    const std::string& modulePath() const { return path_; }

  private:
    // The module, or why it is not there; tried once.
    std::expected<const VideoModule*, std::string> Load();

    std::string path_;
    bool tried_ = false;
    std::expected<const VideoModule*, std::string> module_;
};

}  // namespace zarvo::gallery
