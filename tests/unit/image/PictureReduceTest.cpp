/*
 * Checks how RGBA pictures are shrunk: what each output pixel averages, where colours end up, and
 * which size is chosen for a pixel budget. Solid pictures and two-colour stripes go in, so the
 * expected output can be worked out by hand. Picture colours are written as 0xRRGGBBAA and tints
 * as 0xRRGGBB, whatever byte order the output layout has.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/image/PictureReduce.h"

namespace zarvo::image {
namespace {

std::vector<std::uint8_t> Reduce(const Picture& in, Size to, PixelLayout layout,
                                 std::uint32_t tint = 0xFFFFFF) {
    // The 0xAB fill (171) is not within 1 of any channel the cases expect, so a byte that
    // ReduceInto leaves unwritten fails the comparison.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(to.width) * to.height * 4, 0xAB);
    ReduceInto(in.rgba.data(), {in.width, in.height}, out.data(), to, to.width * 4, layout, tint);
    return out;
}

// Columns alternate between two colours.
Picture Stripes(int w, int h, std::uint32_t even, std::uint32_t odd) {
    Picture p = *MakePicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = x % 2 ? odd : even;
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Storing into a byte keeps the low 8 bits of each shift: 0xFF0000FF gives 0xFF, 0x00,
            // 0x00, 0xFF.
            px[0] = c >> 24, px[1] = c >> 16, px[2] = c >> 8, px[3] = c;
        }
    return p;
}

TEST(PictureReduce, AveragesWhatEachOutputPixelCoversWeightedByAlpha) {
    // Going from 64 columns to 8, each output pixel covers four even and four odd stripes. Opaque
    // red beside clear blue gives alpha 255 / 2, about 128, while the colour stays 255, 0, 0
    // because blue has weight 0. Premultiplied and blue first, the same pixel is 0, 0, 128, 128.
    const struct {
        const char* name;
        Picture in;
        Size to;
        PixelLayout layout;
        std::uint32_t tint;
        std::vector<std::uint8_t> pixel;  // every output pixel
    } cases[] = {
        {"flat colour stays",
         *MakePicture(300, 200, 0x336699FF),
         {7, 5},
         PixelLayout::Rgba,
         0xFFFFFF,
         {0x33, 0x66, 0x99, 0xFF}},
        {"black and white average to grey",
         Stripes(64, 8, 0x000000FF, 0xFFFFFFFF),
         {8, 1},
         PixelLayout::Rgba,
         0xFFFFFF,
         {128, 128, 128, 255}},
        {"a see-through neighbour lends no colour",
         Stripes(64, 8, 0xFF0000FF, 0x00FF0000),
         {8, 4},
         PixelLayout::Rgba,
         0xFFFFFF,
         {255, 0, 0, 128}},
        {"premultiplied, blue first",
         Stripes(64, 8, 0xFF0000FF, 0x00FF0000),
         {8, 4},
         PixelLayout::PremultipliedBgra,
         0xFFFFFF,
         {0, 0, 128, 128}},
        {"tinted",
         *MakePicture(30, 20, 0xFFFFFFFF),
         {3, 2},
         PixelLayout::PremultipliedBgra,
         0x00FF80,
         {128, 255, 0, 255}},
        {"an odd ratio covers every source pixel",
         *MakePicture(1000, 3, 0x10C020FF),
         {333, 2},
         PixelLayout::Rgba,
         0xFFFFFF,
         {0x10, 0xC0, 0x20, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> out = Reduce(c.in, c.to, c.layout, c.tint);
        // The tolerance of 1 allows for rounding: black and white average to 127.5.
        for (std::size_t i = 0; i < out.size(); i += 4)
            for (int k = 0; k < 4; ++k)
                ASSERT_NEAR(out[i + k], c.pixel[k], 1) << "pixel " << i / 4 << " channel " << k;
    }
}

TEST(PictureReduce, KeepsTheLayoutOfThePicture) {
    // Left half red, right half blue: the reduced picture keeps them apart.
    Picture in = *MakePicture(400, 100, 0xFF0000FF);
    for (int y = 0; y < 100; ++y)
        for (int x = 200; x < 400; ++x) {
            std::uint8_t* px = &in.rgba[(static_cast<std::size_t>(y) * 400 + x) * 4];
            px[0] = 0, px[2] = 255;
        }
    // A budget of 400 pixels at 4:1 gives 40x10, a factor of 10, so the colour edge at column 200
    // falls exactly between output columns 19 and 20.
    const Picture out = ReduceToFit(in, 40 * 10);
    ASSERT_EQ(out.width, 40);
    ASSERT_EQ(out.height, 10);
    EXPECT_EQ(out.rgba[0], 255);
    EXPECT_EQ(out.rgba[2], 0);
    const std::size_t last = (static_cast<std::size_t>(out.width) * out.height - 1) * 4;
    EXPECT_EQ(out.rgba[last], 0);
    EXPECT_EQ(out.rgba[last + 2], 255);
}

TEST(PictureReduce, FitPixelsKeepsProportionsAndNeverGrows) {
    // For 20000x2000 and 40000 pixels the scale is sqrt(40000 / 40000000), about 0.0316, giving
    // 632x63 once rounded down, or 39816 pixels. For 100000x1 the height is held at 1, so the
    // width alone must drop to 10.
    const struct {
        int w, h;
        std::size_t max;
        Size fit;
    } cases[] = {
        {100, 50, 5000, {100, 50}},   // fits already
        {6000, 4000, 600, {30, 20}},  // 3:2 kept
        {20000, 2000, 40000, {632, 63}},
        {100000, 1, 10, {10, 1}},  // a side never goes below one pixel
        {0, 10, 10, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Size fit = FitPixels(c.w, c.h, c.max);
        EXPECT_EQ(fit, c.fit);
        EXPECT_LE(static_cast<std::size_t>(fit.width) * fit.height,
                  std::max<std::size_t>(c.max, 1));
    }
}

}  // namespace
}  // namespace zarvo::image
