#include "platform/render/TextureCache.h"

#include <cairo.h>

#include <cstddef>

#include "platform/render/TextureVersion.h"

namespace zarvo::render {
namespace {

cairo_surface_t* Convert(const image::Picture& p, std::uint32_t tint) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    const std::uint32_t tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
    const bool white = (tint & 0xFFFFFF) == 0xFFFFFF;
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const std::uint8_t* in = p.rgba.data();
    // x * y / 255, rounded, for bytes.
    auto mul = [](std::uint32_t x, std::uint32_t y) {
        const std::uint32_t t = x * y + 128;
        return (t + (t >> 8)) >> 8;
    };
    for (int y = 0; y < p.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < p.width; ++x, in += 4) {
            std::uint32_t r = in[0], g = in[1], b = in[2];
            const std::uint32_t a = in[3];
            if (!white) r = mul(r, tr), g = mul(g, tg), b = mul(b, tb);
            if (a != 255) r = mul(r, a), g = mul(g, a), b = mul(b, a);
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) Release(e);
}

void TextureCache::Release(Entry& e) {
    if (e.surface) cairo_surface_destroy(e.surface);
    e.surface = nullptr;
}

cairo_surface_t* TextureCache::Get(const image::PictureRef& picture, std::uint32_t tint) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return nullptr;
    const image::Picture& p = *picture;
    if (p.rgba.size() < static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4)
        return nullptr;
    Entry& e = entries_[{&p, tint & 0xFFFFFF}];
    const std::uint64_t version = TextureVersion(p);
    const bool same = e.surface && e.picture.lock() == picture && e.pixels == p.rgba.data() &&
                      e.width == p.width && e.height == p.height && e.version == version;
    if (same) return e.surface;
    Release(e);
    e = {picture, p.rgba.data(), p.width, p.height, version, Convert(p, tint)};
    ++conversions_;
    return e.surface;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zarvo::render
