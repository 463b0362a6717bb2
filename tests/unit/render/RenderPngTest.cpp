/*
 * Writes drawings and plain pictures to PNG files, then decodes them and compares every pixel with
 * the source. A second test gives the writer empty or inconsistent input and an unreachable path,
 * and expects it to report failure.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/PictureDecode.h"
#include "platform/render/PngWriter.h"
#include "tests/support/ScratchFolder.h"
#include "tests/unit/render/RenderFixture.h"

namespace zarvo::render {
namespace {

using namespace test;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// list.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RenderPng : RenderFixture {
    // Declared before `path`, which is built from it.
    zarvo::test::ScratchFolder folder{"render-png"};
    std::string path = (folder / "picture.png").string();
};

TEST_F(RenderPng, AFileHoldsExactlyWhatWasDrawnInStraightColours) {
    auto& root = Root(40, 20, {0, 0, 1, 0.5f});  // see-through blue: stored premultiplied
    Fill(root, {0, 0, 10, 20}, kRed);
    Fill(root, {10, 0, 10, 20}, {0, 1, 0, 0.25f});
    const Surface s = Draw(root);
    ASSERT_TRUE(WritePng(s, path));
    const auto decoded = image::DecodePicture(ReadFile(path));
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    ASSERT_EQ(decoded->width, 40);
    ASSERT_EQ(decoded->height, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Four bytes a pixel, row by row: (30, 5) starts at (5 * 40 + 30) * 4 = 920.
            const std::uint8_t* p = &decoded->rgba[static_cast<std::size_t>(y * 40 + x) * 4];
            ASSERT_EQ((Rgba8{p[0], p[1], p[2], p[3]}), s.Pixel(x, y)) << x << ", " << y;
        }
    // x = 30 is right of both fills, so this is the bare half-transparent background.
    EXPECT_EQ(s.Pixel(30, 5).b, 255) << "un-premultiplied";
    EXPECT_EQ(s.Pixel(30, 5).a, 128);

    const auto picture = image::MakePicture(3, 2, 0x11223344);
    ASSERT_TRUE(WritePng(*picture, path));
    const auto again = image::DecodePicture(ReadFile(path));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->rgba, picture->rgba);
}

TEST_F(RenderPng, NothingToWriteOrNowhereToWriteItFails) {
    EXPECT_FALSE(WritePng(Surface{}, path));
    EXPECT_FALSE(WritePng(image::Picture{}, path));
    // 4 x 4 pixels need 64 bytes, and this has 8.
    image::Picture shortOfPixels{4, 4, std::vector<std::uint8_t>(8)};
    EXPECT_FALSE(WritePng(shortOfPixels, path));
    EXPECT_FALSE(WritePng(Surface(4, 4), (folder / "no/such/folder/x.png").string()));
    EXPECT_FALSE(std::ifstream(path).good()) << "no file left behind";
}

}  // namespace
}  // namespace zarvo::render
