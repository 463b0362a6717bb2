#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/image/JpegEncode.h"
#include "platform/image/PictureDecode.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/PngHeader.h"
#include "tests/support/StbImageWrite.h"

namespace zarvo::image {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The image writer may hand over a file in several pieces, so this has to add to the buffer passed
// as context and not replace it.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// Pixels with a different value in every channel, so swapped channels or flipped rows show up.
Bytes Pattern(int w, int h, int channels) {
    // Values wrap at 256: in a 5 by 3 picture with 4 channels, the last pixel's alpha is 160 + 14
    // + 180 = 354, stored as 98. Alpha is therefore seldom 255, so a decoder that altered or
    // dropped it would be noticed.
    Bytes px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                px.push_back(static_cast<std::uint8_t>(x * 40 + y * 7 + c * 60));
    return px;
}

Bytes Png(int w, int h, int channels, const Bytes& px) {
    Bytes out;
    // The last argument is the distance between rows in bytes; the rows are packed without
    // padding.
    stbi_write_png_to_func(Append, &out, w, h, channels, px.data(), w * channels);
    return out;
}

Bytes Bmp(int w, int h, const Bytes& rgb) {
    Bytes out;
    stbi_write_bmp_to_func(Append, &out, w, h, 3, rgb.data());
    return out;
}

Bytes Jpeg(int w, int h, const Bytes& rgb) {
    Bytes out;
    // Quality 100 keeps the coding loss small, so that the comparison with the source can use a
    // narrow tolerance.
    stbi_write_jpg_to_func(Append, &out, w, h, 3, rgb.data(), 100);
    return out;
}

Bytes Tga(int w, int h, const Bytes& rgba) {
    Bytes out;
    stbi_write_tga_to_func(Append, &out, w, h, 4, rgba.data());
    return out;
}

// A smooth picture, as photos mostly are: its JPEG is far smaller than its pixels.
Bytes Smooth(int w, int h) {
    Bytes px;
    px.reserve(std::size_t{3} * w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<std::uint8_t>(x * 255 / w),
                                 static_cast<std::uint8_t>(y * 255 / h), 128});
    return px;
}

// 3x1 GIF: palette black, red; pixels red, transparent black, red.
const Bytes kGif = {'G',  'I',  'F',  '8',  '9', 'a', 3, 0, 1, 0,
                    0x80, 0,    0,                                 // screen 3x1, 2-colour table
                    0,    0,    0,    255,  0,   0,                // black, red
                    0x21, 0xF9, 4,    1,    0,   0,   0, 0,        // transparent index 0
                    0x2C, 0,    0,    0,    0,   3,   0, 1, 0, 0,  // image 3x1
                    2,    2,    0x0C, 0x52, 0,                     // LZW: clear, 1, 0, 1, end
                    0x3B};

std::array<std::uint8_t, 4> PixelAt(const Picture& p, int x, int y) {
    // The row is widened to size_t before the multiplication, so the byte offset is computed in
    // that type.
    const std::size_t at = (static_cast<std::size_t>(y) * p.width + x) * 4;
    return {p.rgba[at], p.rgba[at + 1], p.rgba[at + 2], p.rgba[at + 3]};
}

// Expects a checkerboard of magenta and black: squares whose x + y is even, such as (0, 0) and (7,
// 7), are magenta. The size assertions come first so that the pixel reads stay inside the buffer.
// A failed one leaves just this helper, and the calling test goes on.
void ExpectErrorPicture(const Picture& p) {
    ASSERT_EQ(p.width, 8);
    ASSERT_EQ(p.height, 8);
    ASSERT_EQ(p.rgba.size(), 8u * 8 * 4);
    using Px = std::array<std::uint8_t, 4>;
    EXPECT_EQ(PixelAt(p, 0, 0), (Px{255, 0, 255, 255}));
    EXPECT_EQ(PixelAt(p, 1, 0), (Px{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(p, 0, 1), (Px{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(p, 7, 7), (Px{255, 0, 255, 255}));
}

using test::Crc32;
using test::PngHeaderOnly;

TEST(PictureDecode, LosslessFormatsDecodeExactlyToStraightRgba) {
    const Bytes rgba = Pattern(5, 3, 4);
    const Bytes rgb = Pattern(5, 3, 3);
    const Bytes grey = Pattern(5, 3, 1);
    // The source member is a reference, so the pixels must be named variables that outlive the
    // table; a temporary would not do.
    const struct {
        const char* name;
        Bytes file;
        const Bytes& source;
        int channels;
    } cases[] = {
        {"png rgba", Png(5, 3, 4, rgba), rgba, 4},
        {"png grey", Png(5, 3, 1, grey), grey, 1},
        {"bmp rgb", Bmp(5, 3, rgb), rgb, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = DecodePicture(c.file);
        ASSERT_TRUE(decoded.has_value()) << decoded.error();
        ASSERT_EQ(decoded->width, 5);
        ASSERT_EQ(decoded->height, 3);
        Bytes expected;
        // Builds the expected RGBA a pixel at a time: grey is repeated in three channels, a
        // missing alpha becomes 255, and an existing alpha is taken over with its colours
        // unscaled.
        for (std::size_t i = 0; i < c.source.size(); i += c.channels) {
            if (c.channels == 1)
                expected.insert(expected.end(), {c.source[i], c.source[i], c.source[i], 255});
            else
                expected.insert(expected.end(),
                                {c.source[i], c.source[i + 1], c.source[i + 2],
                                 c.channels == 4 ? c.source[i + 3] : std::uint8_t{255}});
        }
        EXPECT_EQ(decoded->rgba, expected);
    }
}

// PngHeaderOnly's bytes followed by one more chunk, its length as claimed.
Bytes WithChunk(Bytes png, const char* type, const Bytes& data, std::uint32_t claimed) {
    for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<std::uint8_t>(claimed >> s));
    const std::size_t chunk = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const std::uint32_t crc = Crc32(png.data() + chunk, png.size() - chunk);
    for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<std::uint8_t>(crc >> s));
    return png;
}

// A JPEG whose first Huffman table claims 16 x 255 codes where at most 256 can be: a decoder
// that trusts the counts writes past its tables (found by fuzzing; the sanitizer build reports
// the write).
Bytes JpegWithOversizedHuffmanTable() {
    Bytes jpeg = Jpeg(8, 8, Pattern(8, 8, 3));
    for (std::size_t i = 0; i + 21 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC4) {
            std::fill(jpeg.begin() + i + 5, jpeg.begin() + i + 21, 0xFF);
            return jpeg;
        }
    ADD_FAILURE() << "no Huffman table in the JPEG";
    return jpeg;
}

TEST(PictureDecode, JpegDecodesCloseToTheSource) {
    // Flat blocks so the lossy coding stays near the source colour.
    Bytes rgb;
    // The colour changes at row 8, where a new 8 by 8 JPEG block begins, so no block has to hold
    // both colours.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(y < 8 ? 200 : 30), 100,
                                   static_cast<std::uint8_t>(y < 8 ? 50 : 220)});
    auto decoded = DecodePicture(Jpeg(16, 16, rgb));
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    ASSERT_EQ(decoded->width, 16);
    ASSERT_EQ(decoded->height, 16);
    ASSERT_EQ(decoded->rgba.size(), 16u * 16 * 4);
    // One point lies in the upper colour and one in the lower, so flipped rows would fail. The
    // source has three bytes a pixel and the decoded picture four, hence the separate index.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{13, 13}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const auto px = PixelAt(*decoded, x, y);
        const std::uint8_t* src = &rgb[(y * 16 + x) * 3];
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], src[c], 8);
        EXPECT_EQ(px[3], 255);
    }
}

// 3x1 BMP of 8 bits a pixel whose palette lists one colour, red; the pixels name colours 0, 5
// and 255.
const Bytes kBmpShortPalette = {
    'B', 'M', 62,  0, 0, 0, 0, 0, 0, 0, 58, 0, 0, 0,        // file of 62 bytes, pixels at 58
    40,  0,   0,   0, 3, 0, 0, 0, 1, 0, 0,  0, 1, 0, 8, 0,  // header: 3x1, 1 plane, 8 bits
    0,   0,   0,   0, 4, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0,  // no compression, 4 bytes of pixels
    1,   0,   0,   0, 0, 0, 0, 0,                           // one colour, all important
    0,   0,   255, 0,                                       // red (blue, green, red, unused)
    0,   5,   255, 0};                                      // the pixels and their row's padding

// Fills the stack below the caller with a pattern, as earlier calls leave it dirty.
[[gnu::noinline]] void DirtyTheStack() {
    volatile std::uint8_t junk[64 * 1024];
    for (auto& b : junk) b = 0xAB;
}

TEST(PictureDecode, ABmpPixelOutsideItsPaletteIsBlackEveryTime) {
    for (int round = 0; round < 2; ++round) {
        DirtyTheStack();
        const auto decoded = DecodePicture(kBmpShortPalette);
        ASSERT_TRUE(decoded) << decoded.error();
        ASSERT_EQ(decoded->width, 3);
        using Px = std::array<std::uint8_t, 4>;
        EXPECT_EQ(PixelAt(*decoded, 0, 0), (Px{255, 0, 0, 255}));
        EXPECT_EQ(PixelAt(*decoded, 1, 0), (Px{0, 0, 0, 255}));
        EXPECT_EQ(PixelAt(*decoded, 2, 0), (Px{0, 0, 0, 255}));
    }
}

TEST(PictureDecode, GifGivesItsFirstFrameWithTransparency) {
    auto decoded = DecodePicture(kGif);
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    ASSERT_EQ(decoded->width, 3);
    ASSERT_EQ(decoded->height, 1);
    using Px = std::array<std::uint8_t, 4>;
    EXPECT_EQ(PixelAt(*decoded, 0, 0), (Px{255, 0, 0, 255}));
    // Just the alpha is checked here, because the colour of a fully transparent pixel cannot be
    // seen.
    EXPECT_EQ(PixelAt(*decoded, 1, 0)[3], 0);
    EXPECT_EQ(PixelAt(*decoded, 2, 0), (Px{255, 0, 0, 255}));
}

// A progressive JPEG whose last scan is repeated until it has 600 scans: each costs a pass over
// the whole picture without adding to it, so a decoder that takes them all can be kept busy for
// as long as a sender likes.
Bytes ProgressiveJpeg(int w, int h, const Bytes& rgb) {
    tjhandle encoder = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(encoder, rgb.data(), w, w * 3, h, TJPF_RGB, &out, &size,
                                   TJSAMP_420, 90, TJFLAG_PROGRESSIVE);
    tjDestroy(encoder);
    Bytes jpeg(out, out + (failed ? 0 : size));
    tjFree(out);
    return jpeg;
}

Bytes JpegWithEndlessScans() {
    const Bytes jpeg = ProgressiveJpeg(64, 64, Pattern(64, 64, 3));
    // The last scan runs from the last start-of-scan marker to the end-of-image marker.
    std::size_t last = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) last = i;
    if (last == 0 || jpeg.size() < 2) {
        ADD_FAILURE() << "no progressive JPEG";
        return jpeg;
    }
    const Bytes scan(jpeg.begin() + last, jpeg.end() - 2);
    Bytes endless(jpeg.begin(), jpeg.end() - 2);
    for (int i = 0; i < 600; ++i) endless.insert(endless.end(), scan.begin(), scan.end());
    endless.insert(endless.end(), {0xFF, 0xD9});
    return endless;
}

TEST(PictureDecode, RefusesBytesThatAreNotAWholeSupportedPicture) {
    const Bytes png = Png(32, 32, 4, Pattern(32, 32, 4));
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png header only", Bytes(png.begin(), png.begin() + 33)},
        {"png cut in the pixel data", Bytes(png.begin(), png.begin() + png.size() / 2)},
        {"tga, not a supported format", Tga(4, 4, Pattern(4, 4, 4))},
        {"jpeg with an oversized Huffman table", JpegWithOversizedHuffmanTable()},
        {"progressive jpeg of 600 scans", JpegWithEndlessScans()},
        // Found by fuzzing too: an empty first data chunk (a copy from no buffer), and one
        // claiming 2 GB in a file of a few bytes (a decoder that trusts it takes the memory).
        {"png with an empty data chunk", WithChunk(PngHeaderOnly(4, 3), "IDAT", {}, 0)},
        {"png claiming 2 GB of data",
         WithChunk(PngHeaderOnly(4, 3), "IDAT", {1, 2, 3}, 0x7FFFFFF0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = DecodePicture(c.bytes);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_FALSE(decoded.error().empty());
    }
}

// The file without its quantization tables (its DQT segments): a decoder that kept the tables of
// a file it read before would decode it with those.
Bytes WithoutQuantizationTables(const Bytes& jpeg) {
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    std::size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF && jpeg[i + 1] != 0xDA) {
        const std::size_t length = jpeg[i + 2] << 8 | jpeg[i + 3];
        if (jpeg[i + 1] != 0xDB)
            out.insert(out.end(), jpeg.begin() + i, jpeg.begin() + i + 2 + length);
        i += 2 + length;
    }
    out.insert(out.end(), jpeg.begin() + i, jpeg.end());
    return out;
}

TEST(PictureDecode, AJpegIsDecodedOnlyFromItsOwnTables) {
    for (const auto& [w, h] : {std::pair{16, 16}, std::pair{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const Bytes whole = Jpeg(w, h, Smooth(w, h));
        const Bytes lacking = WithoutQuantizationTables(whole);
        ASSERT_LT(lacking.size(), whole.size());
        ASSERT_TRUE(DecodePicture(whole));
        const auto decoded = DecodePicture(lacking);
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error().find("Quantization table"), std::string::npos) << decoded.error();
        ASSERT_TRUE(DecodePicture(whole));
        Picture into;
        EXPECT_FALSE(LoadImageInto(into, lacking));
        ExpectErrorPicture(into);
    }
}

TEST(PictureDecode, SizeLimitsAreCheckedBeforeDecoding) {
    // Header-only files would fail to decode; the limit message shows the header was judged first.
    const struct {
        const char* name;
        Bytes bytes;
        DecodeLimits limits;
    } cases[] = {
        {"too wide", PngHeaderOnly(10000, 10), {}},
        {"too tall", PngHeaderOnly(10, 10000), {}},
        {"too many bytes", PngHeaderOnly(5000, 5000), {}},
        {"one byte over", PngHeaderOnly(4, 4), {.maxBytes = 63}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = DecodePicture(c.bytes, c.limits);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_NE(decoded.error().find("limit"), std::string::npos) << decoded.error();
    }

    const Bytes png = Png(4, 4, 4, Pattern(4, 4, 4));
    // The limits are inclusive: a 4 by 4 picture passes with sides of 4 and 64 bytes, and fails as
    // soon as one side limit drops to 3. Limits not named keep their defaults.
    EXPECT_TRUE(DecodePicture(png, {.maxWidth = 4, .maxHeight = 4, .maxBytes = 64}).has_value());
    EXPECT_FALSE(DecodePicture(png, {.maxWidth = 3}).has_value());
    EXPECT_FALSE(DecodePicture(png, {.maxHeight = 3}).has_value());
}

TEST(PictureDecode, HugeClaimedSizeFailsEvenWithLimitsLifted) {
    // 100000 * 100000 * 4 is 40,000,000,000 bytes, which does not fit in 32 bits. A size computed
    // in 32 bits would wrap to a smaller number and might slip past a check.
    const Bytes huge = PngHeaderOnly(100000, 100000);
    EXPECT_FALSE(DecodePicture(huge).has_value());
    // 40 GB of pixels: refused from the header alone rather than attempted.
    EXPECT_FALSE(
        DecodePicture(huge, {.maxWidth = 1 << 30, .maxHeight = 1 << 30, .maxBytes = SIZE_MAX})
            .has_value());
}

// A service's 48-megapixel photo loads, decoded at a reduced scale: the load never holds the
// full 192 MB of pixels.
TEST(PictureDecode, ALargeJpegLoadsReducedWithinBoundedMemory) {
    std::string jpeg;
    {
        Picture big = *MakePicture(8000, 6000, 0x305070FF);
        for (int y = 0; y < big.height; ++y)  // the right half brighter, to find it again
            for (int x = big.width / 2; x < big.width; ++x)
                big.rgba[(static_cast<std::size_t>(y) * big.width + x) * 4] = 0xE0;
        auto encoded = EncodeJpeg(big, 90);
        ASSERT_TRUE(encoded) << encoded.error();
        jpeg = std::move(*encoded);
    }
    const bool measured = zarvo::test::ResetPeakMemory();
    const long before = zarvo::test::StatusKiB("VmRSS");
    Picture into;
    ASSERT_TRUE(
        LoadImageInto(into, {reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size()}));
    const long growthMiB = (zarvo::test::StatusKiB("VmHWM") - before) / 1024;
    // What stays is the file: the pixels come back from it, the same, when something asks.
    EXPECT_FALSE(HasPixels(into));
    ASSERT_TRUE(into.source);
    EXPECT_EQ(into.source->bytes.size(), jpeg.size());
    ASSERT_TRUE(RestorePixels(into));

    const std::size_t kept = static_cast<std::size_t>(into.width) * into.height;
    EXPECT_LE(kept, DecodeLimits{}.maxKeptPixels);
    EXPECT_GE(kept, DecodeLimits{}.maxKeptPixels / 4) << into.width << "x" << into.height;
    EXPECT_NEAR(static_cast<double>(into.width) / into.height, 4.0 / 3, 0.01);
    const auto at = [&](int x, int y) {
        return into.rgba[(static_cast<std::size_t>(y) * into.width + x) * 4];
    };
    EXPECT_NEAR(at(into.width / 4, into.height / 2), 0x30, 6);
    EXPECT_NEAR(at(into.width * 3 / 4, into.height / 2), 0xE0, 6);
    if (measured) {
        EXPECT_LT(growthMiB, 48) << "the load took " << growthMiB << " MiB";
    }
}

TEST(PictureDecode, LoadImageIntoReplacesOrShowsTheErrorPicture) {
    // Starts from a valid 3 by 2 picture, so that a failed load which left the old content in
    // place would be caught.
    Picture into = *MakePicture(3, 2, 0x11223344);
    EXPECT_FALSE(LoadImageInto(into, Bytes{'n', 'o', 'p', 'e'}));
    ExpectErrorPicture(into);
    // Empty input must behave like broken input, also when the picture already shows the error
    // pattern.
    EXPECT_FALSE(LoadImageInto(into, {}));
    ExpectErrorPicture(into);

    const Bytes rgba = Pattern(5, 3, 4);
    // Loading over the error picture has to replace the size as well as the pixels.
    EXPECT_TRUE(LoadImageInto(into, Png(5, 3, 4, rgba)));
    EXPECT_EQ(into.width, 5);
    EXPECT_EQ(into.height, 3);
    EXPECT_EQ(into.rgba, rgba);
}

TEST(PictureDecode, EveryPrefixOfEveryFormatIsHandled) {
    // A cheap stand-in for fuzzing: partial downloads must decode or fail cleanly (run under the
    // sanitizers to catch out-of-bounds reads).
    const Bytes files[] = {Png(6, 5, 4, Pattern(6, 5, 4)), Jpeg(6, 5, Pattern(6, 5, 3)),
                           Bmp(6, 5, Pattern(6, 5, 3)), kGif};
    for (const auto& file : files) {
        // Runs from zero bytes up to and including the complete file. A cut file may decode or
        // fail, since some formats can lose their last bytes without harm; in both cases the
        // picture left behind must have a buffer that matches its size.
        for (std::size_t n = 0; n <= file.size(); ++n) {
            // A fresh picture for each prefix, so that a size left by the previous round cannot
            // satisfy the checks.
            Picture into;
            if (LoadImageInto(into, std::span(file.data(), n))) {
                EXPECT_EQ(into.rgba.size(), static_cast<std::size_t>(into.width) * into.height * 4);
            } else {
                ASSERT_EQ(into.width, 8) << "prefix " << n;
                ASSERT_EQ(into.rgba.size(), 8u * 8 * 4);
            }
        }
        Picture whole;
        // The complete file has to decode; without this, a decoder that refused everything would
        // pass the loop above.
        EXPECT_TRUE(LoadImageInto(whole, file));
    }
}

// A large JPEG keeps its file in place of its pixels, which come back from it exactly as a decode
// gives them (also from a file cut short); small pictures and other formats keep their pixels.
TEST(PictureDecode, ALoadedLargeJpegKeepsItsFileAndGivesItsPixelsBack) {
    const Bytes large = Jpeg(1024, 768, Smooth(1024, 768));
    struct Case {
        const char* name;
        Bytes bytes;
        bool keepsFile;
    } cases[] = {
        {"large JPEG", large, true},
        {"over the kept pixels", Jpeg(2400, 1800, Smooth(2400, 1800)), true},
        {"cut short", Bytes(large.begin(), large.begin() + large.size() * 2 / 3), true},
        {"small JPEG", Jpeg(300, 200, Smooth(300, 200)), false},
        {"large PNG", Png(1024, 768, 3, Smooth(1024, 768)), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = DecodePicture(c.bytes);
        ASSERT_TRUE(decoded) << decoded.error();
        Picture into;
        ASSERT_TRUE(LoadImageInto(into, c.bytes));
        EXPECT_EQ(into.width, decoded->width);
        EXPECT_EQ(into.height, decoded->height);
        EXPECT_EQ(into.source != nullptr, c.keepsFile);
        EXPECT_EQ(HasPixels(into), !c.keepsFile);
        ASSERT_TRUE(RestorePixels(into));
        EXPECT_TRUE(into.rgba == decoded->rgba) << "the same pixels";
    }
}

// A JPEG cut short shows what arrived and grey, opaque pixels for the rest, whatever the point
// it ends at (a progressive file cut between its scans leaves every pixel unwritten) and at
// every scale it is decoded at.
TEST(PictureDecode, AJpegCutShortIsOpaqueWithGreyWhereItEnds) {
    const Bytes progressive = ProgressiveJpeg(64, 48, Smooth(64, 48));
    ASSERT_FALSE(progressive.empty());
    for (std::size_t n = 0; n < progressive.size(); ++n) {
        const auto decoded = DecodePicture(std::span(progressive.data(), n));
        if (!decoded) continue;
        for (std::size_t i = 3; i < decoded->rgba.size(); i += 4)
            ASSERT_EQ(decoded->rgba[i], 255) << "prefix " << n << ", pixel " << i / 4;
    }

    const Bytes whole = Jpeg(1024, 768, Smooth(1024, 768));
    const Bytes half(whole.begin(), whole.begin() + whole.size() / 2);
    const PictureSource source{half, {}};
    struct Case {
        const char* name;
        std::expected<Picture, std::string> picture;
    } cases[] = {
        {"as loaded", DecodePicture(half)},
        {"for a smaller draw", DecodeForSize(source, {1024, 768}, {256, 192})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.picture) << c.picture.error();
        const Picture& p = *c.picture;
        const auto top = PixelAt(p, p.width / 2, 0);
        EXPECT_NEAR(top[0], 128, 8) << "the left-right gradient's middle";
        EXPECT_LT(top[1], 8) << "the top of the top-bottom gradient";
        EXPECT_EQ(top[3], 255);
        const auto bottom = PixelAt(p, p.width - 1, p.height - 1);
        EXPECT_EQ(bottom, (std::array<std::uint8_t, 4>{0x80, 0x80, 0x80, 255}));
    }
}

TEST(PictureDecode, MakePictureFillsWithTheColourAsRgba) {
    // The four colour bytes all differ, so a wrong channel order would show: 0x11 must land in red
    // and 0x44 in alpha.
    const PictureRef p = MakePicture(3, 2, 0x11223344);
    ASSERT_EQ(p->width, 3);
    ASSERT_EQ(p->height, 2);
    ASSERT_EQ(p->rgba.size(), 3u * 2 * 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(*p, x, y), (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
    // The comparison is by identity and not by pixels, since two pictures made with the same
    // arguments must still differ.
    EXPECT_NE(MakePicture(1, 1), MakePicture(1, 1)) << "each call makes a picture of its own";
    // A negative side gives a picture without pixels rather than a null result, so callers can
    // still read it.
    EXPECT_TRUE(MakePicture(-1, 4)->rgba.empty());
}

}  // namespace
}  // namespace zarvo::image
