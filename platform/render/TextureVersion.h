// Pictures are taken to keep their pixels once made: another picture is another texture. Code
// that rewrites a picture's pixels in place (a camera rendering into its output) marks it here,
// so that whatever shows that picture is drawn again and its converted copy is made anew.
#pragma once

#include <cstdint>

#include "platform/image/Picture.h"

namespace zarvo::render {

void MarkTextureChanged(const image::PictureRef& picture);

// 0 for a picture never marked; each mark gives a new, larger number.
std::uint64_t TextureVersion(const image::Picture& picture);

}  // namespace zarvo::render
