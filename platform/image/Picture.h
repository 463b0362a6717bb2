// A decoded picture in memory, the form textures and slides are built from.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zarvo::image {

// How a picture's four bytes a pixel are laid out.
enum class PixelLayout : std::uint8_t {
    Rgba,               // straight (not premultiplied) R, G, B, A
    PremultipliedBgra,  // the renderer's own words: premultiplied B, G, R, A in memory
};

struct PictureSource;  // PictureDecode.h

// 8 bits per channel, rows top to bottom, no gaps between rows. Decoded pictures are straight
// RGBA; a camera's output is kept in the renderer's layout, so showing it needs no conversion.
//
// A decoded picture whose file is much smaller than its pixels keeps the file (`source`) and lets
// its pixels go (`rgba` empty; the size stays): what draws it keeps its own copy at the drawn
// size, and anything that needs the pixels decodes them again, the same, from the file. Whoever
// writes other pixels into a picture clears `source`.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, or empty while `source` holds them
    PixelLayout layout = PixelLayout::Rgba;
    std::shared_ptr<const PictureSource> source = nullptr;
};

// Whether `rgba` holds all of the picture's pixels.
bool HasPixels(const Picture& picture);

// What tells one content from another: the file a picture decodes from, else its pixel buffer.
// Letting the pixels go or decoding them again leaves it as it was.
const void* PixelsIdentity(const Picture& picture);

// Pictures are shared by reference: two holders of the same PictureRef see the same pixels, and
// identity (pointer equality) is how callers tell pictures apart.
using PictureRef = std::shared_ptr<Picture>;

// A picture filled with one colour, given as 0xRRGGBBAA. Negative sizes give an empty picture.
PictureRef MakePicture(int width, int height, std::uint32_t rgbaColour = 0xFFFFFFFF);

}  // namespace zarvo::image
