// A button that shows an icon: Icon is the picture, iconImage the image that shows it (callers
// tint it with SetColor).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/image/Picture.h"
#include "platform/ui/Image.h"

namespace zarvo::ui::kit {

class IconButton : public engine::Behaviour<IconButton> {
  public:
    image::PictureRef Icon;
    engine::Ref<Image> iconImage;

    // Puts Icon into the image.
    void Refresh();

    void Remap(const engine::RefMap& map) override { map(iconImage); }
};

}  // namespace zarvo::ui::kit
