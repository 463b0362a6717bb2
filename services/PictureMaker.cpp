/*
 * Paints a picture in float layers, first the gradient, then bands, then circles, and turns the
 * canvas into bytes at the end. One HashSequence, seeded from the prompt, supplies the colour,
 * place, size and opacity of the layers, so adding or removing a draw from it changes what every
 * later layer receives. Bands and circles are blended over what already lies on the shared canvas,
 * so their order shows in the result.
 */
#include "services/PictureMaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "services/Hash.h"

namespace zarvo::services {
namespace {

struct Colour {
    float r, g, b;
};

Colour FromHsv(double hue, double saturation, double value) {
    hue = hue - std::floor(hue);
    const double h = hue * 6.0;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const auto v = static_cast<float>(value);
    const auto p = static_cast<float>(value * (1 - saturation));
    const auto q = static_cast<float>(value * (1 - saturation * f));
    const auto t = static_cast<float>(value * (1 - saturation * (1 - f)));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

Colour RandomColour(HashSequence& seq, double hue) {
    return FromHsv(hue, 0.45 + 0.5 * seq.Unit(), 0.5 + 0.45 * seq.Unit());
}

// Moves each channel by the share alpha towards the colour: 0.2 under a colour of 1.0 with alpha
// 0.25 becomes 0.4.
void Blend(float* pixel, const Colour& c, float alpha) {
    pixel[0] += (c.r - pixel[0]) * alpha;
    pixel[1] += (c.g - pixel[1]) * alpha;
    pixel[2] += (c.b - pixel[2]) * alpha;
}

struct Canvas {
    int width;
    int height;
    std::vector<float> rgb;  // 0..1
    // The cast comes before the multiplication, so the index of a large picture does not overflow
    // int. Nothing is range-checked here.
    float* at(int x, int y) { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

void FillGradient(Canvas& canvas, HashSequence& seq, double baseHue) {
    const Colour from = RandomColour(seq, baseHue);
    const Colour to = RandomColour(seq, baseHue + 0.2 + 0.3 * seq.Unit());
    const double angle = seq.Unit() * 2 * std::numbers::pi;
    const double dx = std::cos(angle), dy = std::sin(angle);
    // Projection of the corners onto the direction, to spread the gradient over the whole picture.
    const double span = std::abs(dx) * canvas.width + std::abs(dy) * canvas.height;
    // The lowest projection among the corners, so that t is 0 there. For 100 x 50 and direction
    // (-0.6, 0.8), span is 100 and offset -60: t is 0.6 at (0, 0), 0 at (100, 0) and 1 at (0, 50).
    const double offset = std::min(0.0, dx * canvas.width) + std::min(0.0, dy * canvas.height);
    const auto step = static_cast<float>(dx / span);
    for (int y = 0; y < canvas.height; ++y) {
        // Worked out afresh for each row, so rounding from the repeated += step cannot build up
        // down the picture.
        auto t = static_cast<float>((dy * y - offset) / span);
        float* pixel = canvas.at(0, y);
        for (int x = 0; x < canvas.width; ++x, t += step, pixel += 3) {
            pixel[0] = from.r + (to.r - from.r) * t;
            pixel[1] = from.g + (to.g - from.g) * t;
            pixel[2] = from.b + (to.b - from.b) * t;
        }
    }
}

void DrawBand(Canvas& canvas, HashSequence& seq, double baseHue) {
    const Colour colour = RandomColour(seq, baseHue + seq.Unit());
    const auto alpha = static_cast<float>(0.2 + 0.25 * seq.Unit());
    // Not quite vertical, so that each row crosses the band once, over a span worked out per row.
    const double angle = (0.1 + 0.8 * seq.Unit()) * std::numbers::pi;
    // The band's unit normal. With Unit() within 0..1 the sine stays above 0.3, so the divisions
    // by nx below cannot blow up.
    const double nx = -std::sin(angle), ny = std::cos(angle);
    const double cx = seq.Unit() * canvas.width, cy = seq.Unit() * canvas.height;
    const double halfWidth = (0.04 + 0.1 * seq.Unit()) * std::min(canvas.width, canvas.height);
    for (int y = 0; y < canvas.height; ++y) {
        // |(x - cx) * nx + (y - cy) * ny| < halfWidth, solved for x.
        const double centre = cx - (y - cy) * ny / nx;
        const double reach = halfWidth / std::abs(nx);
        const int x0 = std::max(0, static_cast<int>(std::ceil(centre - reach)));
        const int x1 = std::min(canvas.width - 1, static_cast<int>(std::floor(centre + reach)));
        float* pixel = canvas.at(0, y) + 3 * x0;
        for (int x = x0; x <= x1; ++x, pixel += 3) Blend(pixel, colour, alpha);
    }
}

void DrawCircle(Canvas& canvas, HashSequence& seq, double baseHue) {
    const Colour colour = RandomColour(seq, baseHue + seq.Unit());
    const auto alpha = static_cast<float>(0.55 + 0.35 * seq.Unit());
    const double cx = seq.Unit() * canvas.width, cy = seq.Unit() * canvas.height;
    const double radius = (0.06 + 0.2 * seq.Unit()) * std::min(canvas.width, canvas.height);
    const double edge = std::max(1.0, radius * 0.08);  // a soft rim instead of jagged steps
    // Kept squared so that pixels of the solid interior need no root. With radius 50 the edge is 4
    // and inner is 46 * 46 = 2116; a pixel 48 from the centre gets a rim of (50 - 48) / 4 = 0.5.
    const double inner = (radius - edge) * (radius - edge);
    const int y0 = std::max(0, static_cast<int>(cy - radius));
    const int y1 = std::min(canvas.height - 1, static_cast<int>(cy + radius));
    for (int y = y0; y <= y1; ++y) {
        const double dy = y - cy;
        // The first row can lie just outside the circle because y0 is cut to a whole number: cy
        // 10.5 and radius 4.2 give row 6, where 17.64 - 20.25 is negative. Without the max the
        // root would be NaN.
        const double reach = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        const int x0 = std::max(0, static_cast<int>(std::ceil(cx - reach)));
        const int x1 = std::min(canvas.width - 1, static_cast<int>(std::floor(cx + reach)));
        for (int x = x0; x <= x1; ++x) {
            const double squared = (x - cx) * (x - cx) + dy * dy;
            const double rim =
                squared <= inner ? 1.0 : std::min(1.0, (radius - std::sqrt(squared)) / edge);
            Blend(canvas.at(x, y), colour, alpha * static_cast<float>(rim));
        }
    }
}

}  // namespace

Picture DrawPicture(std::string_view prompt, int width, int height) {
    Picture picture{.width = std::max(1, width), .height = std::max(1, height), .rgb = {}};
    Canvas canvas{picture.width, picture.height,
                  std::vector<float>(static_cast<std::size_t>(picture.width) * picture.height * 3)};
    HashSequence seq(Fnv1a(prompt));
    const double baseHue = seq.Unit();

    FillGradient(canvas, seq, baseHue);
    const auto bands = 1 + seq.Below(3);
    for (std::uint64_t i = 0; i < bands; ++i) DrawBand(canvas, seq, baseHue);
    const auto circles = 3 + seq.Below(4);
    for (std::uint64_t i = 0; i < circles; ++i) DrawCircle(canvas, seq, baseHue);

    picture.rgb.resize(canvas.rgb.size());
    const float* from = canvas.rgb.data();
    std::uint8_t* to = picture.rgb.data();
    for (std::size_t i = 0, n = canvas.rgb.size(); i < n; ++i) {
        // Clamped because rounding in the gradient can step slightly outside 0..1, and converting
        // an out-of-range float to a byte is undefined. Adding 0.5 rounds to the nearest: 0.5
        // gives 128, 1.0 gives 255.
        const float v = from[i] < 0.0f ? 0.0f : (from[i] > 1.0f ? 1.0f : from[i]);
        to[i] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
    return picture;
}

}  // namespace zarvo::services
