/*
 * Checks the JPEG encoder through its output: the frame header is read by hand, the pixels are
 * compared after decoding, and damaged files are put to IsValidJpeg. Gradient supplies the
 * pictures, with red rising to the right, green rising downwards and blue constant. Several checks
 * call the encoder or the validity check repeatedly on one thread, because neither may carry
 * anything over from one call to the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/image/JpegEncode.h"
#include "platform/image/PictureDecode.h"

namespace zarvo::image {
namespace {

// A smooth gradient: JPEG keeps it close, and swapped channels or flipped rows would show.
Picture Gradient(int w, int h, std::uint8_t alpha = 255) {
    Picture p{w, h, {}};
    p.rgba.reserve(std::size_t{4} * w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Runs from 0 to just under 255: at a width of 1280 the last column is 1279 * 255 /
            // 1280 = 254.
            p.rgba.push_back(static_cast<std::uint8_t>(x * 255 / w));
            p.rgba.push_back(static_cast<std::uint8_t>(y * 255 / h));
            p.rgba.push_back(128);
            p.rgba.push_back(alpha);
        }
    return p;
}

// All zero means that no frame header was found. In a sampling byte the high four bits are the
// horizontal factor and the low four the vertical one.
struct FrameInfo {
    int sofMarker = 0;     // 0xC0 baseline, 0xC2 progressive
    int lumaSampling = 0;  // 0x22: 2x2, i.e. 4:2:0 with 0x11 chroma
    int chromaSampling = 0;
};

// Walks the marker segments up to the frame header.
FrameInfo ReadFrame(const std::string& jpeg) {
    FrameInfo info;
    // Starts behind the two-byte start-of-image marker, which has no length field.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const int marker = static_cast<unsigned char>(jpeg[at + 1]);
        // The length is big-endian and counts its own two bytes but not the marker's two. A
        // segment of length 16 therefore puts the next marker 18 bytes on.
        const int length = static_cast<unsigned char>(jpeg[at + 2]) << 8 |
                           static_cast<unsigned char>(jpeg[at + 3]);
        // The range stops at 0xC2 because 0xC4 marks Huffman tables, which are not a frame header.
        if (marker >= 0xC0 && marker <= 0xC2) {
            info.sofMarker = marker;
            // Behind marker and length come precision (1 byte), height (2), width (2) and the
            // component count (1), so the first component starts at 10. Each takes three bytes
            // with the sampling second: 11 for luma, 14 for the next one.
            info.lumaSampling = static_cast<unsigned char>(jpeg[at + 11]);
            info.chromaSampling = static_cast<unsigned char>(jpeg[at + 14]);
            break;
        }
        at += 2 + length;
    }
    return info;
}

TEST(JpegEncode, CaptureRoundTripsAsBaseline420) {
    const Picture capture = Gradient(1280, 720);
    auto jpeg = EncodeJpeg(capture);
    ASSERT_TRUE(jpeg) << jpeg.error();

    int w = 0, h = 0;
    EXPECT_TRUE(IsValidJpeg(*jpeg, &w, &h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // A flat gradient compresses far below the 3.7 MB of pixels.
    EXPECT_LT(jpeg->size(), 200'000u);

    const FrameInfo frame = ReadFrame(*jpeg);
    EXPECT_EQ(frame.sofMarker, 0xC0);
    EXPECT_EQ(frame.lumaSampling, 0x22);
    EXPECT_EQ(frame.chromaSampling, 0x11);

    auto decoded =
        DecodePicture({reinterpret_cast<const std::uint8_t*>(jpeg->data()), jpeg->size()});
    ASSERT_TRUE(decoded) << decoded.error();
    ASSERT_EQ(decoded->width, 1280);
    ASSERT_EQ(decoded->height, 720);
    long long error = 0;
    // Steps by whole pixels and compares three channels, leaving alpha out because JPEG does not
    // store it. The mean error may be up to 3 of 255.
    for (std::size_t i = 0; i < capture.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c) error += std::abs(capture.rgba[i + c] - decoded->rgba[i + c]);
    EXPECT_LT(static_cast<double>(error) / (1280.0 * 720 * 3), 3.0);
}

TEST(JpegEncode, AlphaIsIgnoredAndEncodingRepeats) {
    // The pictures differ only in alpha, so any influence of it would change the bytes.
    auto opaque = EncodeJpeg(Gradient(64, 48, 255), 90);
    auto clear = EncodeJpeg(Gradient(64, 48, 0), 90);
    auto again = EncodeJpeg(Gradient(64, 48, 255), 90);
    ASSERT_TRUE(opaque && clear && again);
    EXPECT_EQ(*opaque, *clear);
    EXPECT_EQ(*opaque, *again);  // the reused handle keeps no state between calls
    auto low = EncodeJpeg(Gradient(64, 48), 10);
    ASSERT_TRUE(low);
    EXPECT_LT(low->size(), opaque->size());
}

TEST(JpegEncode, RejectsUnusableInput) {
    // 8 x 8 pixels need 256 bytes; this leaves 255, the smallest shortage there can be.
    Picture shortBuffer = Gradient(8, 8);
    shortBuffer.rgba.pop_back();
    const struct {
        const char* name;
        Picture picture;
        int quality;
    } cases[] = {
        {"empty", Picture{}, 75},
        {"buffer too short", shortBuffer, 75},
        {"quality 0", Gradient(8, 8), 0},
        {"quality 101", Gradient(8, 8), 101},
        {"wider than JPEG allows", Picture{70000, 1, std::vector<std::uint8_t>(70000 * 4)}, 75},
    };
    // JPEG stores width and height in 16 bits, at most 65535. The picture 70000 wide has a buffer
    // of the right length, so its width is the only thing to refuse.
    for (const auto& c : cases) {
        auto jpeg = EncodeJpeg(c.picture, c.quality);
        ASSERT_FALSE(jpeg) << c.name;
        EXPECT_FALSE(jpeg.error().empty()) << c.name;
    }
}

TEST(JpegEncode, ValidityNeedsHeaderAndEndMarker) {
    // Large enough that the middle of the file is picture data, past the header.
    auto jpeg = EncodeJpeg(Gradient(256, 128));
    ASSERT_TRUE(jpeg);
    const std::string& whole = *jpeg;
    // An end marker alone must not be enough, so some cuts have one glued on. The strings with
    // explicit lengths need them: the PNG bytes contain zeros, at which a plain literal would end.
    const struct {
        const char* name;
        std::string bytes;
    } bad[] = {
        {"empty", ""},
        {"cut in the picture data", whole.substr(0, whole.size() / 2)},
        {"last byte missing", whole.substr(0, whole.size() - 1)},
        {"cut inside the header", whole.substr(0, 300)},
        {"markers only", std::string("\xFF\xD8\xFF\xD9", 4)},
        {"header cut, end marker glued on", whole.substr(0, 40) + std::string("\xFF\xD9", 2)},
        {"tables glued to the end marker", whole.substr(0, 300) + std::string("\xFF\xD9", 2)},
        {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\0\xFF\xD9", 14)},
    };
    for (const auto& c : bad) {
        // A size no picture has, so the check below can tell that a rejected file leaves both
        // outputs untouched.
        int w = -1, h = -1;
        EXPECT_FALSE(IsValidJpeg(c.bytes, &w, &h)) << c.name;
        EXPECT_EQ(w, -1) << c.name;
        // A rejected input must not spoil the next check on this thread.
        w = h = 0;
        EXPECT_TRUE(IsValidJpeg(whole, &w, &h)) << "after " << c.name;
        EXPECT_EQ(w, 256) << "after " << c.name;
        EXPECT_EQ(h, 128) << "after " << c.name;
    }
    // The size outputs may be left out.
    EXPECT_TRUE(IsValidJpeg(whole));
}

}  // namespace
}  // namespace zarvo::image
