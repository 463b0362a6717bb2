// A picture drawn as it is (textures, the video slide's render target).
#pragma once

#include <cstdint>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/image/Picture.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

class RawImage : public engine::Behaviour<RawImage, Widget> {
  public:
    // Multiplies the picture (white leaves it as it is).
    Tracked<Colour> color;

    const image::PictureRef& texture() const { return texture_; }
    // Another picture (by identity) is a change; the same one is not.
    void SetTexture(image::PictureRef texture) {
        if (texture == texture_) return;
        texture_ = std::move(texture);
        MarkChanged();
    }

    std::uint64_t changeVersion() const override {
        return Widget::changeVersion() + color.version();
    }

  private:
    image::PictureRef texture_;
};

}  // namespace zarvo::ui
