// A cheap fingerprint of what decides the pixels of the tree under a root: its shown objects in
// order (its own structure: changes elsewhere on the screen leave it alone), and for each active
// widget the renderer reads (boxes, images, raw images,
// labels, canvas groups, scroll rects, input fields for their caret) its change count, its
// enabled switch and the picture it shows (which one, its buffer and size, its TextureVersion).
// Layout groups and fitters count through the boxes they set, other controls through the widgets
// that draw them. Equal fingerprints: nothing to paint again.
#pragma once

#include <cstdint>

namespace zarvo::engine {
class Object;
}

namespace zarvo::render {

std::uint64_t RenderSignature(const engine::Object& root);

}  // namespace zarvo::render
