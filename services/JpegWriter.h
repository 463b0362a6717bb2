// Encodes a picture as a baseline JPEG file.
#pragma once

#include <string>

#include "services/PictureMaker.h"

namespace zarvo::services {

std::string EncodeJpeg(const Picture& picture, int quality);

}  // namespace zarvo::services
