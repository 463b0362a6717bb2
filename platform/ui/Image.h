// A picture drawn in a box, tinted by its colour.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/image/Picture.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

class Image : public engine::Behaviour<Image, Widget> {
  public:
    // Fit the picture inside the box keeping its proportions, instead of stretching it.
    Tracked<bool> preserveAspect = false;

    const image::PictureRef& sprite() const { return sprite_; }
    // Another picture (by identity) is a change; its size may matter to the layout.
    void SetSprite(image::PictureRef sprite);

    const Colour& color() const { return color_; }
    void SetColor(Colour color);

    std::uint64_t changeVersion() const override {
        return Widget::changeVersion() + preserveAspect.version();
    }

  private:
    image::PictureRef sprite_;
    Colour color_;
};

}  // namespace zarvo::ui
