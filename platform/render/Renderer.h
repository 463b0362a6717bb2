// Draws the active tree under a root object into an image, the way the screen shows it: each
// object's Image (a colour fill, or its sprite scaled into the box, tinted by the colour),
// RawImage (its texture stretched over the box) and Text, in component order, then its children
// in order, later ones on top. The label of an input field with the keyboard also shows the
// field's selection behind the text and its caret (the label drawn with the field or under it).
// Canvas groups multiply the alpha of everything below them, and a scroll rect's viewport clips
// what lies under it. Boxes come from the last layout pass.
#pragma once

#include "platform/render/Surface.h"
#include "platform/render/TextureCache.h"

namespace zarvo::engine {
class Object;
}

namespace zarvo::render {

class Renderer {
  public:
    // Clears `into`, then draws `root` with the top-left corner of its box at the image's
    // top-left. False when there is nothing to draw into.
    bool Render(const engine::Object& root, Surface& into);

    TextureCache& textures() { return textures_; }

  private:
    TextureCache textures_;
};

// The renderer the cameras share, so a picture shown by several roots is converted once.
Renderer& SharedRenderer();

}  // namespace zarvo::render
