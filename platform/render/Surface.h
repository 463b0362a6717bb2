// An image the renderer draws into: a Cairo image surface, 32 bits a pixel, premultiplied alpha,
// each pixel one native-endian 0xAARRGGBB word (B, G, R, A in memory on this machine). Owns
// the surface; moves, does not copy.
#pragma once

#include <cstdint>

#include "platform/image/Picture.h"

struct _cairo_surface;

namespace zarvo::render {

// Straight (not premultiplied) 8-bit channels.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Surface {
  public:
    Surface() = default;
    // Transparent. A size Cairo cannot hold (or not positive) gives an empty surface.
    Surface(int width, int height);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return !surface_; }

    // Keeps the pixels when the size is already this one; otherwise a new transparent surface.
    void Resize(int width, int height);
    // Draws into `pixels` from now on: width * height words, no gaps between rows, kept alive
    // by the caller while this surface uses them (empty for a size Cairo cannot hold).
    void Wrap(std::uint8_t* pixels, int width, int height);
    const std::uint8_t* wrapped() const { return wrapped_; }
    void Clear();

    // The pixel un-premultiplied; transparent black outside the image.
    Rgba8 Pixel(int x, int y) const;
    // Row `y`'s words as Cairo keeps them (premultiplied 0xAARRGGBB).
    const std::uint32_t* Row(int y) const;
    // Bytes from the start of one row to the next.
    int stride() const;
    // The whole image as straight RGBA; `into` takes its size.
    void CopyTo(image::Picture& into) const;
    // True when every pixel is fully opaque (its words are then the colours as they are).
    // Cleared, resized or rewrapped, a surface is looked at again.
    bool Opaque() const;

    // Drawing units are this many pixels wide and high until the next resize (1 by default): a
    // screen with small pixels draws the canvas at its own density.
    void SetScale(double x, double y);

  private:
    friend class Renderer;
    _cairo_surface* surface_ = nullptr;
    std::uint8_t* wrapped_ = nullptr;
    int width_ = 0, height_ = 0;
    // Known opaque without a look: the last render covered it with an opaque background.
    bool opaque_ = false;
};

// One premultiplied 0xAARRGGBB word as straight RGBA.
Rgba8 Unpremultiply(std::uint32_t word);

}  // namespace zarvo::render
