// A decoded picture in memory, the form textures and slides are built from.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zarvo::image {

// Straight (not premultiplied) RGBA, 8 bits per channel, rows top to bottom.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// Pictures are shared by reference: two holders of the same PictureRef see the same pixels, and
// identity (pointer equality) is how callers tell pictures apart.
using PictureRef = std::shared_ptr<Picture>;

// A picture filled with one colour, given as 0xRRGGBBAA. Negative sizes give an empty picture.
PictureRef MakePicture(int width, int height, std::uint32_t rgbaColour = 0xFFFFFFFF);

}  // namespace zarvo::image
