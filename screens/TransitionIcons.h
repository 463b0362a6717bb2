// The two pictures of a slide's transition button, white on clear so the editor's tint colours
// them: a crossed-out ring while the slide has no transition, a solid "play" triangle once it has
// one. They differ in shape as well as in colour, so the state reads at a glance.
#pragma once

#include "platform/image/Picture.h"

namespace zarvo::screens {

image::PictureRef NoTransitionIcon(int side = 48);
image::PictureRef HasTransitionIcon(int side = 48);

}  // namespace zarvo::screens
