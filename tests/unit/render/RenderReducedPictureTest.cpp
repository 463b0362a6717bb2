// A picture drawn much smaller than it is: drawn from a reduced copy kept at the drawn size,
// it must look as it did when Cairo's own filter shrank the full picture at every paint.
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/image/JpegEncode.h"
#include "platform/image/Picture.h"
#include "platform/image/PictureDecode.h"
#include "platform/render/PngWriter.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"
#include "tests/unit/render/RenderFixture.h"

namespace zarvo::render {
namespace {

using namespace test;

// A service-sized picture with what shrinking can get wrong: smooth gradients, grain, a sharp
// edge and a see-through band.
image::PictureRef Photo(int side) {
    auto p = image::MakePicture(side, side);
    std::uint32_t seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 27) - 16;
            std::uint8_t* px = &p->rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            auto clamp = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
            px[0] = clamp(x * 255 / side + grain);
            px[1] = clamp(y * 255 / side + grain);
            px[2] = x > side / 2 ? 230 : 20;
            px[3] = y > side * 3 / 4 && y < side * 7 / 8 ? 96 : 255;
        }
    return p;
}

// The old road: the full picture premultiplied, shrunk by Cairo's filter into a white box.
Surface ShrunkByCairo(const image::Picture& p, int side) {
    Surface out(side, side);
    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    auto* data = cairo_image_surface_get_data(full);
    const int stride = cairo_image_surface_get_stride(full);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* in = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            const std::uint32_t a = in[3];
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                a << 24 | pre(in[0]) << 16 | pre(in[1]) << 8 | pre(in[2]);
        }
    cairo_surface_mark_dirty(full);
    cairo_surface_t* target = cairo_image_surface_create_for_data(
        const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(out.Row(0))),
        CAIRO_FORMAT_ARGB32, side, side, out.stride());
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, static_cast<double>(side) / p.width, static_cast<double>(side) / p.height);
    cairo_set_source_surface(cr, full, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(full);
    return out;
}

// The mean and worst channel difference of two drawings of one size.
struct Difference {
    double mean = 0;
    int worst = 0;
};
Difference Compare(const Surface& a, const Surface& b) {
    double sum = 0;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.Pixel(x, y), q = b.Pixel(x, y);
            for (int d : {p.r - q.r, p.g - q.g, p.b - q.b}) {
                sum += std::abs(d);
                worst = std::max(worst, std::abs(d));
            }
        }
    return {sum / (3.0 * a.width() * a.height()), worst};
}

struct RenderReducedPicture : RenderFixture {};

TEST_F(RenderReducedPicture, LooksAsTheFullPictureShrunkAndKeepsOnlyTheReducedCopy) {
    constexpr int kSide = 1024, kBox = 464;  // a service picture in the page's picture frame
    const image::PictureRef photo = Photo(kSide);
    auto& root = Root(kBox, kBox);
    Fill(root, {0, 0, kBox, kBox}, kWhite).SetSprite(photo);
    TextureCache& cache = SharedRenderer().textures();
    const std::size_t heldBefore = cache.pixelsHeld();
    const Surface drawn = Draw(root);
    const Surface reference = ShrunkByCairo(*photo, kBox);

    double sum = 0;
    int worst = 0;
    for (int y = 0; y < kBox; ++y)
        for (int x = 0; x < kBox; ++x) {
            const Rgba8 a = drawn.Pixel(x, y), b = reference.Pixel(x, y);
            for (int d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
                sum += std::abs(d);
                worst = std::max(worst, std::abs(d));
            }
        }
    const double mean = sum / (3.0 * kBox * kBox);
    EXPECT_LT(mean, 1.5) << "worst channel difference " << worst;
    EXPECT_LT(worst, 64) << "mean " << mean;
    EXPECT_LE(cache.pixelsHeld() - heldBefore, std::size_t{kBox + 1} * (kBox + 1))
        << "the full-size copy is not kept";

    // Drawn smaller later: the copy there is serves, and shows the picture.
    Pin(*root.children()[0]->GetComponent<ui::RectTransform>(), {0, 0, 100, 100});
    const Surface small = Draw(root);
    EXPECT_LE(cache.pixelsHeld() - heldBefore, std::size_t{kBox + 1} * (kBox + 1))
        << "a smaller draw uses the copy there is";
    EXPECT_NEAR(small.Pixel(90, 10).b, 230, 8);
}

// A service's JPEG keeps only its file once loaded: drawn from it at the page's size (from a
// reduced-scale decode where the picture is large enough for one), then at its own size, and
// encoded again, it is the picture its first decode gave, and the cache holds only the copy at
// the size drawn.
TEST_F(RenderReducedPicture, APictureKeptAsItsFileDrawsAndEncodesAsItsPixels) {
    constexpr int kBox = 464;
    TextureCache& cache = SharedRenderer().textures();
    for (const int side : {1024, 2048}) {
        SCOPED_TRACE(side);
        const auto jpeg = image::EncodeJpeg(*Photo(side), 85);
        ASSERT_TRUE(jpeg) << jpeg.error();
        const std::span<const std::uint8_t> bytes(
            reinterpret_cast<const std::uint8_t*>(jpeg->data()), jpeg->size());
        auto decoded = image::DecodePicture(bytes);
        ASSERT_TRUE(decoded) << decoded.error();
        const auto pixels = std::make_shared<image::Picture>(std::move(*decoded));
        const auto kept = image::MakePicture(2, 2);
        ASSERT_TRUE(image::LoadImageInto(*kept, bytes));
        ASSERT_FALSE(image::HasPixels(*kept)) << "the file is kept, not the pixels";
        EXPECT_EQ(kept->width, pixels->width);
        EXPECT_EQ(kept->height, pixels->height);

        for (const int box : {kBox, kept->width}) {
            SCOPED_TRACE(box);
            auto& root = Root(box, box);
            ui::Image& shown =
                Fill(root, {0, 0, static_cast<float>(box), static_cast<float>(box)}, kWhite);
            shown.SetSprite(pixels);
            const Surface reference = Draw(root);
            shown.SetSprite(kept);
            const std::size_t heldBefore = cache.pixelsHeld();
            const Surface drawn = Draw(root);
            const Difference d = Compare(drawn, reference);
            // A reduced-scale decode differs from Cairo's own downscale in the last bits only.
            EXPECT_LT(d.mean, 2.0) << "worst " << d.worst;
            EXPECT_LT(d.worst, 48) << "mean " << d.mean;
            EXPECT_LE(cache.pixelsHeld() - heldBefore,
                      static_cast<std::size_t>(box + 1) * (box + 1));
            EXPECT_FALSE(image::HasPixels(*kept)) << "drawing keeps the copy, not the pixels";
            engine.Destroy(root);
        }
        const auto again = EncodePng(*kept), original = EncodePng(*pixels);
        ASSERT_TRUE(again && original);
        EXPECT_EQ(*again, *original) << "the file gives back the very pixels";
    }
}

}  // namespace
}  // namespace zarvo::render
