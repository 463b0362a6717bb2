// Whether a picked file is the kind of media the pick asked for: by its name first, and for
// pictures by the first bytes of the file too, since a wrong name is common.
#pragma once

#include <optional>
#include <string>

#include "platform/gallery/GalleryPicker.h"

namespace zarvo::gallery {

class VideoLibrary;

// The kind a pick accepts: from its filter ("image/*", "video/mp4"), else from its type; none for
// "*/*" (anything).
std::optional<MediaType> AcceptedType(const PickRequest& request);

// The file's first bytes are a PNG, JPEG, GIF or BMP header.
bool HasPictureHeader(const std::string& path);
// The name ends in one of the type's usual extensions (any case).
bool HasMediaExtension(const std::string& path, MediaType type);
// Whether an existing file fits: pictures by content, videos by name or by what the video module
// reads, audio by name.
bool FitsType(const std::string& path, MediaType type, VideoLibrary& videos);

// "an image", "a video", "an audio file".
const char* Describe(MediaType type);

}  // namespace zarvo::gallery
