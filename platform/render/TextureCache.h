// Pictures turned into Cairo surfaces ready to paint, made once per picture and kept while the
// picture lives: pictures are shared by reference, so one conversion serves every box showing
// the same one, frame after frame. A picture whose pixels were replaced (another buffer, another
// size) or marked changed (TextureVersion.h) is converted again.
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

    // The picture premultiplied, its colours multiplied by `tint` (0xRRGGBB; white leaves them);
    // nullptr for an empty or malformed picture. Owned by the cache.
    _cairo_surface* Get(const image::PictureRef& picture, std::uint32_t tint = 0xFFFFFF);

    // Drops the copies of pictures that are gone.
    void Sweep();

    std::size_t size() const { return entries_.size(); }
    // How many conversions were made in all.
    int conversions() const { return conversions_; }

  private:
    struct Entry {
        std::weak_ptr<image::Picture> picture;
        const std::uint8_t* pixels = nullptr;
        int width = 0, height = 0;
        std::uint64_t version = 0;
        _cairo_surface* surface = nullptr;
    };
    static void Release(Entry& e);

    std::map<std::pair<const image::Picture*, std::uint32_t>, Entry> entries_;
    int conversions_ = 0;
};

}  // namespace zarvo::render
