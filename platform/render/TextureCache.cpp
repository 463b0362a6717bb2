/*
 * Get looks up an entry by picture and tint, checks that it still describes the same pixels, and
 * returns its surface or builds a new one. Building takes one of four paths: wrapping the
 * picture's own pixels, Tinted for a premultiplied picture, or Reduced or Convert for a straight
 * one, decoded again first if its pixels were let go. Entries hold raw Cairo references, so
 * replacing, sweeping and destroying them all go through Release.
 */
#include "platform/render/TextureCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/image/PictureDecode.h"
#include "platform/image/PictureReduce.h"
#include "platform/render/TextureVersion.h"

namespace zarvo::render {
namespace {

// Shrinking by less than this is left to the painter's bilinear filter.
constexpr double kReduceBelow = 0.5;

cairo_surface_t* NewSurface(int width, int height) {
    // Cairo reports failure through the surface's status, not a null pointer; it becomes null
    // here, so callers need one test.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// x * y / 255, rounded, for bytes.
std::uint32_t Mul(std::uint32_t x, std::uint32_t y) {
    // Division by 255 without dividing: for 200 and 128, t is 25728 and the result 100 (25600 /
    // 255 is 100.39). 255 leaves the other factor unchanged.
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// A picture already premultiplied in the renderer's layout, tinted into a copy.
cairo_surface_t* Tinted(const image::Picture& p, std::uint32_t tint) {
    cairo_surface_t* s = NewSurface(p.width, p.height);
    if (!s) return nullptr;
    const std::uint32_t tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const auto* in = reinterpret_cast<const std::uint32_t*>(p.rgba.data());
    for (int y = 0; y < p.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < p.width; ++x, ++in) {
            const std::uint32_t w = *in;
            // Alpha stays as it is; scaling a premultiplied colour down keeps it no larger than
            // its alpha, as Cairo requires.
            row[x] = (w & 0xFF000000) | Mul((w >> 16) & 0xFF, tr) << 16 |
                     Mul((w >> 8) & 0xFF, tg) << 8 | Mul(w & 0xFF, tb);
        }
    }
    // Cairo must be told that the pixels were written directly, or it may go on using what it knew
    // before.
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* Reduced(const image::Picture& p, std::uint32_t tint, int width, int height) {
    cairo_surface_t* s = NewSurface(width, height);
    if (!s) return nullptr;
    cairo_surface_flush(s);
    image::ReduceInto(p.rgba.data(), {p.width, p.height}, cairo_image_surface_get_data(s),
                      {width, height}, cairo_image_surface_get_stride(s),
                      image::PixelLayout::PremultipliedBgra, tint);
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* Convert(const image::Picture& p, std::uint32_t tint) {
    cairo_surface_t* s = NewSurface(p.width, p.height);
    if (!s) return nullptr;
    const std::uint32_t tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
    const bool white = (tint & 0xFFFFFF) == 0xFFFFFF;
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const std::uint8_t* in = p.rgba.data();
    const auto mul = Mul;
    for (int y = 0; y < p.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < p.width; ++x, in += 4) {
            std::uint32_t r = in[0], g = in[1], b = in[2];
            const std::uint32_t a = in[3];
            if (!white) r = mul(r, tr), g = mul(g, tg), b = mul(b, tb);
            // Tint comes first, then alpha: red 200 with tint 128 gives 100, and alpha 128 then
            // makes it 50. Opaque pixels skip the step, which would change nothing.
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
    // Destroying a wrapping surface leaves the picture's pixels alone, since Cairo does not own
    // them. Clearing the pointer makes a second call harmless.
    if (e.surface) cairo_surface_destroy(e.surface);
    e.surface = nullptr;
    e.wraps = false;
}

TextureCache::Texture TextureCache::Get(const image::PictureRef& picture, std::uint32_t tint,
                                        double drawnWidth, double drawnHeight) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return {};
    image::Picture& p = *picture;
    const bool premultiplied = p.layout == image::PixelLayout::PremultipliedBgra;
    const bool hasPixels = image::HasPixels(p);
    // Without its pixels, a picture is drawn from its file; a camera's output always has them.
    if (!hasPixels && (premultiplied || !p.source)) return {};
    // The top byte is dropped so that tints differing only there share one entry.
    tint &= 0xFFFFFF;
    // The size to keep: the picture's own, or the drawn size when that is much smaller.
    int wantW = p.width, wantH = p.height;
    // Both sides must be under half: 1000 x 800 drawn at 300 x 500 stays full size, because 500 is
    // not below 400.
    if (!premultiplied && drawnWidth > 0 && drawnHeight > 0 &&
        drawnWidth < p.width * kReduceBelow && drawnHeight < p.height * kReduceBelow) {
        // Rounded up so the copy is never smaller than the drawing: 300.2 keeps 301 pixels, and
        // 0.3 keeps 1.
        wantW = std::clamp(static_cast<int>(std::ceil(drawnWidth)), 1, p.width);
        wantH = std::clamp(static_cast<int>(std::ceil(drawnHeight)), 1, p.height);
    }

    Entry& e = entries_[{&p, tint}];
    const std::uint64_t version = TextureVersion(p);
    const void* identity = image::PixelsIdentity(p);
    // The key is only an address, which a new picture may reuse, so the weak pointer must still
    // lead to this very picture.
    const bool same = e.surface && e.picture.lock() == picture && e.pixels == identity &&
                      e.width == p.width && e.height == p.height && e.version == version;
    // A kept copy at least as large as asked serves; a larger one is made from the picture.
    if (same && e.surfaceWidth >= wantW && e.surfaceHeight >= wantH)
        return {e.surface, e.surfaceWidth, e.surfaceHeight};
    // Each side only grows while the picture is unchanged: a 301 x 240 copy asked for 200 x 300
    // becomes 301 x 300, so boxes of different shapes do not keep replacing each other's copy.
    if (same) {
        wantW = std::max(wantW, e.surfaceWidth);
        wantH = std::max(wantH, e.surfaceHeight);
    }
    // This must come before the assignment, which would overwrite the only pointer to the old
    // surface. A Texture handed out earlier from this entry loses the cache's reference here.
    Release(e);
    e = {picture, identity, p.width, p.height, version, nullptr, wantW, wantH, false};
    // Wrapping needs Cairo's row length to equal the picture's gapless one; otherwise Tinted
    // copies the rows, and a white tint leaves their colours unchanged.
    if (premultiplied && tint == 0xFFFFFF &&
        cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, p.width) == p.width * 4) {
        // Cairo only reads the pixels through this surface.
        e.surface = cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(p.rgba.data()),
                                                        CAIRO_FORMAT_ARGB32, p.width, p.height,
                                                        p.width * 4);
        e.wraps = true;
        if (cairo_surface_status(e.surface) != CAIRO_STATUS_SUCCESS) Release(e);
    } else if (premultiplied) {
        e.surface = Tinted(p, tint);
    } else {
        // A picture that let its pixels go is decoded again, at the scale nearest the size kept.
        image::Picture decoded;
        const image::Picture* from = &p;
        if (!hasPixels) {
            // The decoder may return more than the wanted size, which is reduced below, but not
            // less. On failure the entry stays without a surface, so the next Get tries again.
            auto again = image::DecodeForSize(*p.source, {p.width, p.height}, {wantW, wantH});
            if (!again || again->width < wantW || again->height < wantH ||
                !image::HasPixels(*again))
                return {};
            decoded = std::move(*again);
            from = &decoded;
        }
        if (wantW < from->width || wantH < from->height)
            e.surface = Reduced(*from, tint, wantW, wantH);
        else
            e.surface = Convert(*from, tint);
        // The copy now serves every draw up to its size, and the file gives the pixels back.
        if (hasPixels && p.source && e.surface) std::vector<std::uint8_t>().swap(p.rgba);
    }
    if (!e.wraps) ++conversions_;
    if (!e.surface) return {};
    return {e.surface, e.surfaceWidth, e.surfaceHeight};
}

std::size_t TextureCache::pixelsHeld() const {
    std::size_t n = 0;
    // Counts pixels, not bytes, and a picture kept under two tints counts twice.
    for (const auto& [key, e] : entries_)
        if (e.surface && !e.wraps)
            n += static_cast<std::size_t>(e.surfaceWidth) *
                 static_cast<std::size_t>(e.surfaceHeight);
    return n;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture.expired()) {
            // Erasing an entry does not free its surface, so it is released first.
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zarvo::render
