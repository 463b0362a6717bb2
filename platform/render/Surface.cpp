/*
 * Holds a premultiplied 32-bit ARGB image in a Cairo surface, over memory Cairo allocates (Resize)
 * or a buffer the caller owns (Wrap), and reads it back as straight RGBA. Resize and Wrap leave
 * either a surface with its size or a null one at 0 by 0. `opaque_` is a shortcut the renderer
 * sets after covering the whole target with an opaque colour; replacing or clearing the image
 * drops it. Pixel access flushes Cairo first, so that pending drawing has reached memory.
 */
#include "platform/render/Surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace zarvo::render {

Rgba8 Unpremultiply(std::uint32_t word) {
    const std::uint32_t a = word >> 24;
    // Zero alpha would divide by zero below.
    if (a == 0) return {};
    const std::uint32_t r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
    if (a == 255) return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255};
    auto un = [a](std::uint32_t c) {
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The cap is for
        // a channel larger than its alpha, such as 200 at alpha 100, which would give 510.
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return {un(r), un(g), un(b), static_cast<std::uint8_t>(a)};
}

Surface::Surface(int width, int height) {
    Resize(width, height);
}

Surface::~Surface() {
    if (surface_) cairo_surface_destroy(surface_);
}

// The source is left null and 0 by 0, so its destructor does not free the surface taken over here.
Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      wrapped_(std::exchange(other.wrapped_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      opaque_(std::exchange(other.opaque_, false)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        wrapped_ = std::exchange(other.wrapped_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        opaque_ = std::exchange(other.opaque_, false);
    }
    return *this;
}

void Surface::Resize(int width, int height) {
    // A matching size keeps the surface with its pixels, scale and opaque mark. A wrapped one is
    // replaced even at the same size, so drawing stops going to the caller's buffer.
    if (surface_ && !wrapped_ && width == width_ && height == height_) return;
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    wrapped_ = nullptr;
    width_ = height_ = 0;
    opaque_ = false;
    if (width <= 0 || height <= 0) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not a null pointer; the Surface then stays
    // empty.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    surface_ = s;
    width_ = width;
    height_ = height;
}

// The pixels are not copied: the buffer must hold width * height * 4 bytes and stay alive while it
// is wrapped.
void Surface::Wrap(std::uint8_t* pixels, int width, int height) {
    if (surface_ && wrapped_ == pixels && width == width_ && height == height_) return;
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    wrapped_ = nullptr;
    width_ = height_ = 0;
    opaque_ = false;
    // Rows must follow each other without padding. Cairo gives -1 for a width it cannot handle,
    // which is refused here too.
    if (!pixels || width <= 0 || height <= 0 ||
        cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != width * 4)
        return;
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, width * 4);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    surface_ = s;
    wrapped_ = pixels;
    width_ = width;
    height_ = height;
}

bool Surface::Opaque() const {
    if (opaque_) return true;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = Row(y);
        // ANDing a row keeps the top byte at 0xFF only if each pixel has full alpha; a single 0xFE
        // shows up in the result. Testing once a row still stops early. An empty surface counts as
        // opaque.
        std::uint32_t all = 0xFF000000;
        for (int x = 0; x < width_; ++x) all &= row[x];
        if ((all & 0xFF000000) != 0xFF000000) return false;
    }
    return true;
}

void Surface::Clear() {
    opaque_ = false;
    if (!surface_) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::memset(data, 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_));
    // The memory was written without Cairo's knowledge, so it must be told to drop anything it
    // cached from the old pixels.
    cairo_surface_mark_dirty(surface_);
}

const std::uint32_t* Surface::Row(int y) const {
    if (!surface_ || y < 0 || y >= height_) return nullptr;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The stride is in bytes, so it is applied before the cast to words.
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
}

int Surface::stride() const {
    return surface_ ? cairo_image_surface_get_stride(surface_) : 0;
}

// The scale lives in the Cairo surface, so it must be set again after Resize or Wrap makes a new
// one.
void Surface::SetScale(double x, double y) {
    if (surface_) cairo_surface_set_device_scale(surface_, x, y);
}

Rgba8 Surface::Pixel(int x, int y) const {
    if (x < 0 || x >= width_) return {};
    // Row answers null for a y out of range, so only x is checked above.
    const std::uint32_t* row = Row(y);
    return row ? Unpremultiply(row[x]) : Rgba8{};
}

void Surface::CopyTo(image::Picture& into) const {
    into.width = width_;
    into.height = height_;
    // The old source would decode to a different image than the pixels copied in below.
    into.source.reset();
    into.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (!surface_) return;
    // One flush serves the whole copy, where Row would flush for each line.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::uint8_t* out = into.rgba.data();
    for (int y = 0; y < height_; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x, out += 4) {
            const Rgba8 p = Unpremultiply(row[x]);
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
    }
}

}  // namespace zarvo::render
