// The phone's gallery: picking one image, video or audio file, loading a picked picture in the
// background, and a picked video's thumbnail. Frame loop only; every callback runs there.
//
// Picking is up to the host: the desktop host browses folders in a window of its own, the
// headless host and tests answer the open pick themselves (Answer, Cancel).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/Picture.h"

namespace zarvo::engine {
class Engine;
}

namespace zarvo::gallery {

class VideoLibrary;

enum class MediaType { Image, Video, Audio };

struct PickRequest {
    MediaType type = MediaType::Image;
    std::string title;   // "Select an Image"
    std::string filter;  // "image/*", "video/*", "audio/*"
    std::function<void(std::optional<std::string>)> done;
};

class GalleryPicker {
  public:
    // `videoModulePath` empty: the video module beside the program (see VideoLibrary.h).
    explicit GalleryPicker(engine::Engine& engine, std::string videoModulePath = {});
    virtual ~GalleryPicker();

    // Opens the picker; `done` gets the chosen path, or none when the pick is cancelled. A new
    // pick while one is open cancels the open one.
    void Pick(PickRequest request);
    bool picking() const { return open_.has_value(); }
    const std::optional<PickRequest>& openPick() const { return open_; }
    // Ends the open pick with a path, or as cancelled; false when no pick is open.
    bool Answer(const std::string& path);
    bool Cancel();
    // Called when a pick opens, so a host can show its browser.
    std::function<void(const PickRequest&)> onPickOpened;

    // Loads a picture file on a worker thread; `done` gets the picture, or none when the file is
    // no picture, cannot be read or is larger than the limits.
    void LoadImageAsync(std::string path, std::function<void(image::PictureRef)> done);
    // A frame of the video at `path` (the first one when captureSeconds is negative), scaled to fit
    // maxSize pixels on its longer side (no limit when negative); none when it is no video.
    image::PictureRef GetVideoThumbnail(const std::string& path, int maxSize = -1,
                                        double captureSeconds = -1);

    // Loads still running on the worker.
    int pendingLoads() const;

  private:
    struct Loader;
    engine::Engine& engine_;
    std::optional<PickRequest> open_;
    std::unique_ptr<Loader> loader_;  // owns the worker thread; also makes the picker non-copyable
    int busyProbe_ = 0;
    std::unique_ptr<VideoLibrary> videos_;  // loads the video module at the first video
};

}  // namespace zarvo::gallery
