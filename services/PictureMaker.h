// Draws a picture for a text-to-image prompt: a gradient, a few translucent bands and circles,
// their colours and places taken from a hash of the prompt. The same prompt always gives the same
// picture; different prompts give visibly different ones.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zarvo::services {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom
};

Picture DrawPicture(std::string_view prompt, int width, int height);

}  // namespace zarvo::services
