// Pictures turned into Cairo surfaces ready to paint, made once per picture and kept while the
// picture lives: pictures are shared by reference, so one conversion serves every box showing
// the same one, frame after frame. A picture whose pixels were replaced (another buffer, another
// size) or marked changed (TextureVersion.h) is converted again.
//
// A picture drawn much smaller than it is is kept only as a copy reduced (with an area filter) to
// the largest size it has been drawn at, so painting it is about 1:1 and its full-size converted
// copy is never held. A picture already in the renderer's layout (a camera's output) is painted
// from its own pixels, with no copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/image/Picture.h"

struct _cairo_surface;

namespace zarvo::render {

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Texture {
        _cairo_surface* surface = nullptr;  // owned by the cache
        int width = 0, height = 0;          // the surface's size, which may be smaller
    };
    // The picture premultiplied, its colours multiplied by `tint` (0xRRGGBB; white leaves them),
    // for drawing `drawnWidth` x `drawnHeight` device pixels (0: at its own size); no surface for
    // an empty or malformed picture.
    Texture Get(const image::PictureRef& picture, std::uint32_t tint = 0xFFFFFF,
                double drawnWidth = 0, double drawnHeight = 0);

    // Drops the copies of pictures that are gone.
    void Sweep();

    std::size_t size() const { return entries_.size(); }
    // How many conversions (reductions included) were made in all.
    int conversions() const { return conversions_; }
    // Pixels held in all the copies the cache made (wrapped pictures not counted).
    std::size_t pixelsHeld() const;

  private:
    struct Entry {
        std::weak_ptr<image::Picture> picture;
        const void* pixels = nullptr;  // image::PixelsIdentity
        int width = 0, height = 0;
        std::uint64_t version = 0;
        _cairo_surface* surface = nullptr;
        int surfaceWidth = 0, surfaceHeight = 0;
        bool wraps = false;  // the picture's own pixels
    };
    static void Release(Entry& e);

    std::map<std::pair<const image::Picture*, std::uint32_t>, Entry> entries_;
    int conversions_ = 0;
};

}  // namespace zarvo::render
