#include "platform/ui/Image.h"

#include <utility>

namespace zarvo::ui {

void Image::SetSprite(image::PictureRef sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    MarkChanged();
    LayoutSystem::NoteChange();
}

void Image::SetColor(Colour color) {
    if (color == color_) return;
    color_ = color;
    MarkChanged();
}

}  // namespace zarvo::ui
