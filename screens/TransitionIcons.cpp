#include "screens/TransitionIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace zarvo::screens {
namespace {

// A shape given as "is this point inside" on the unit square, drawn white with its coverage as
// alpha (4x4 samples a pixel), so its edges stay smooth when the button shows it small.
image::PictureRef Draw(int side, const std::function<bool(float, float)>& inside) {
    auto picture = image::MakePicture(side, side, 0xFFFFFF00);
    constexpr int kSamples = 4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside((static_cast<float>(x) + (sx + 0.5f) / kSamples) / side,
                                   (static_cast<float>(y) + (sy + 0.5f) / kSamples) / side);
            picture->rgba[(static_cast<std::size_t>(y) * side + x) * 4 + 3] =
                static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
        }
    return picture;
}

}  // namespace

image::PictureRef NoTransitionIcon(int side) {
    // A ring with a stroke from its top-left to its bottom-right: "none".
    return Draw(side, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const bool ring = r <= 0.46f && r >= 0.33f;
        const bool stroke = r <= 0.40f && std::fabs(dx - dy) <= 0.09f;
        return ring || stroke;
    });
}

image::PictureRef HasTransitionIcon(int side) {
    // A filled triangle pointing right, the one slide playing into the next.
    return Draw(side, [](float x, float y) {
        constexpr float left = 0.16f, right = 0.90f, top = 0.08f, bottom = 0.92f;
        if (x < left || x > right) return false;
        const float half = (bottom - top) / 2 * (right - x) / (right - left);
        return std::fabs(y - 0.5f) <= half;
    });
}

}  // namespace zarvo::screens
