// One slide record of the editor and the page preview.
#pragma once

#include <string>

#include "platform/image/Picture.h"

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

}  // namespace zarvo
