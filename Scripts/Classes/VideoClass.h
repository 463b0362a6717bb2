// One slide record of the editor and the page preview, and a link suggestion.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "platform/image/Picture.h"
#include "platform/json/Fields.h"

namespace zarvo {

struct VideoClass {
    image::PictureRef
        Image;  // generated or picked picture, the placeholder, the video's picture, or none
    std::string Title;
    std::string Description;
    std::string VideoURL;              // path of the video picked for the slide
    image::PictureRef VideoThumbnail;  // thumbnail of that video
    bool isVideo = false;
};

// A link suggestion; no operation of the app makes one yet.
struct Suggestion {
    std::optional<std::string> Title;
    std::optional<std::string> URL;
};

}  // namespace zarvo

template <>
struct zarvo::json::Fields<zarvo::Suggestion> {
    using T = zarvo::Suggestion;
    static constexpr auto list =
        std::make_tuple(member("Title", &T::Title), member("URL", &T::URL));
};
