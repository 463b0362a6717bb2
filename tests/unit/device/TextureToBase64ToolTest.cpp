#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Classes/Pixabay.h"
#include "Scripts/Classes/TextureToBase64Tool.h"
#include "Scripts/Classes/VideoClass.h"
#include "Scripts/Managers/VideoManager.h"
#include "platform/json/Read.h"
#include "platform/text/Base64.h"

namespace zarvo::test {
namespace {

using Tool = TextureToBase64Tool;
using Bytes = std::vector<std::uint8_t>;

// Fills four bytes per pixel, row by row, with values that differ by channel and position, so
// swapped axes or channels would show. Pixel x=2, y=1 is 14, 5, 3, 135. Larger products wrap to a
// byte: x=299 gives 2093, stored as 45. Alpha cycles through 255, 195 and 135, so partly
// transparent pixels must survive as well.
image::Picture Pattern(int w, int h) {
    image::Picture p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.rgba.insert(
                p.rgba.end(),
                {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                 static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - (x % 3) * 60)});
    return p;
}

TEST(TextureToBase64Tool, PicturesRoundTripWithTheirHeaderSizesAndPixels) {
    // 300 is 0x012C and needs both bytes of the header's size field, which a one-byte reader would
    // get wrong; 1 by 1 is the smallest picture.
    for (auto [w, h] : {std::pair{300, 200}, std::pair{1, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const image::Picture original = Pattern(w, h);
        auto text = Tool::Texture2DToBase64(original);
        ASSERT_TRUE(text) << text.error();
        EXPECT_EQ(text->find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos)
            << "standard alphabet, no line breaks";
        EXPECT_EQ(text->size() % 4, 0u);
        auto bytes = text::Base64Decode(*text);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(Bytes(bytes->begin(), bytes->begin() + 8),
                  (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        int hw = 0, hh = 0;
        ASSERT_TRUE(Tool::GetImageSize(*bytes, hw, hh));
        EXPECT_EQ(hw, w);
        EXPECT_EQ(hh, h);
        auto back = Tool::Base64ToTexture2D(*text);
        ASSERT_TRUE(back) << back.error();
        // Two checks: the result above says the call did not fail, this one that it holds a
        // picture.
        ASSERT_TRUE(*back);
        EXPECT_EQ((*back)->width, w);
        EXPECT_EQ((*back)->height, h);
        // PNG is lossless, so the pixels must match exactly.
        EXPECT_EQ((*back)->rgba, original.rgba);
    }
}

TEST(TextureToBase64Tool, ReadIntIsBigEndianUnsignedSixteenBits) {
    // Read in pairs: 00 01 is 1, FF FF is 65535, and 80 00 is 32768 rather than a negative number.
    const Bytes b{0x00, 0x01, 0xFF, 0xFF, 0x80, 0x00};
    EXPECT_EQ(Tool::ReadInt(b, 0), 1);
    EXPECT_EQ(Tool::ReadInt(b, 2), 65535);
    EXPECT_EQ(Tool::ReadInt(b, 4), 32768);
    // Offset 5 leaves one byte of the two needed and offset 6 leaves none. The largest size_t plus
    // 2 wraps round to 1, so a bounds check written as "offset + 2 <= size" would let it through.
    EXPECT_FALSE(Tool::ReadInt(b, 5));
    EXPECT_FALSE(Tool::ReadInt(b, 6));
    EXPECT_FALSE(Tool::ReadInt(b, static_cast<std::size_t>(-1)));
}

// A PNG signature and header asking for w by h, and nothing after it.
std::string HeaderOnly(int w, int h) {
    // The 13 is the length of the IHDR data: two sizes of four bytes each and the five bytes added
    // last.
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Sizes are four bytes, high byte first, with the upper two left at zero: 300 becomes 0, 0, 1,
    // 44. The largest size this can express is 65535.
    for (int v : {w, h})
        b.insert(b.end(), {0, 0, static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    // Eight bits per channel, colour type 6 (RGBA), then the compression, filter and interlace
    // methods. The text ends here, without the chunk's checksum or any image data.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return text::Base64Encode(b);
}

TEST(TextureToBase64Tool, BadInputIsRefusedOrGivesTheErrorPicture) {
    struct Case {
        std::string text;
        const char* why;
    };
    // The PNG sizes fill bytes 16 to 23, so 24 bytes are the least that hold both, and 23 fall one
    // short. The oversized headers carry no pixels, so they have to be refused on the size they
    // claim.
    const Case refused[] = {
        {"not base64!", "outside the alphabet"},
        {"QUJD=", "not whole groups"},
        {"QU=D", "padding inside"},
        {"QUI=AAAA", "padding before the end"},
        {text::Base64Encode(Bytes(23, 0x41)), "23 bytes: no header"},
        {"", "no bytes"},
        {HeaderOnly(65535, 65535), "a header asking for 65535 by 65535"},
        {HeaderOnly(9000, 10), "over the width limit"},
        {HeaderOnly(0, 10), "a width of 0"},
        {text::Base64Encode(Bytes(64, 0x00)), "zero bytes: no size"},
    };
    for (const Case& c : refused) {
        auto got = Tool::Base64ToTexture2D(c.text);
        EXPECT_FALSE(got) << c.why;
        // The error is asked for only when there is one, so a case that wrongly succeeds fails the
        // check above and the loop goes on.
        if (!got) {
            EXPECT_FALSE(got.error().empty());
        }
    }
    // A size in the header but no image behind it: a picture all the same.
    for (const std::string& text : {HeaderOnly(300, 200), text::Base64Encode(Bytes(40, 0x01))}) {
        auto got = Tool::Base64ToTexture2D(text);
        ASSERT_TRUE(got) << got.error();
        EXPECT_EQ((*got)->width, 8);
        EXPECT_EQ((*got)->height, 8);
    }
    EXPECT_FALSE(Tool::Texture2DToBase64(image::Picture{}));
}

TEST(Base64, FollowsTheStandardAlphabetAndPadding) {
    // The texts grow by one letter, so every tail length occurs: one byte left over gives two
    // padding signs, two give one, and a full group gives none.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        const std::string p = plain;
        EXPECT_EQ(text::Base64Encode(Bytes(p.begin(), p.end())), encoded);
        EXPECT_EQ(text::Base64Decode(encoded), Bytes(p.begin(), p.end()));
    }
    // FB FF splits into the six-bit values 62, 63 and 60, which are '+', '/' and '8'. This reaches
    // the two characters in which the URL-style alphabet differs.
    EXPECT_EQ(text::Base64Encode(Bytes{0xFB, 0xFF}), "+/8=");
    // "Zh==" and "Zm9=" have the right length and characters, but the bits that no byte uses are
    // not zero. Refusing them leaves one spelling for each byte sequence. "-_8=" is the URL-style
    // form of the text above.
    for (const char* bad : {"Zg", "Zg=", "Zh==", "Zm9=", "Zm 9v", "Zm9v\n", "Z===", "-_8="})
        EXPECT_FALSE(text::Base64Decode(bad)) << bad;
}

TEST(Base64, EveryByteRoundTripsAtEveryTailLengthAndAStrayCharacterIsPlaced) {
    // 770 bytes. Since 37 is odd, each run of 256 holds every byte value once, and adding i / 256
    // shifts the later runs so that they are not copies of the first. The full length leaves a
    // tail of two bytes, and one less leaves a tail of one.
    Bytes all(256 * 3 + 2);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i * 37 + i / 256);
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3},
                             std::size_t{4}, std::size_t{5}, all.size() - 1, all.size()}) {
        SCOPED_TRACE(size);
        const Bytes bytes(all.begin(), all.begin() + static_cast<long>(size));
        const std::string text = text::Base64Encode(bytes);
        // Integer division rounds up to whole groups of three: 4 bytes give 6 / 3 * 4 = 8
        // characters.
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        EXPECT_EQ(text::Base64Decode(text), bytes);
    }
    // A bad character deep in a long text, and in its last group.
    std::string text = text::Base64Encode(all);
    // The whole text has 1028 characters, so the second place is 1025. Both places are the second
    // character of their group, and the error must give the position in the whole text, not in the
    // group.
    for (std::size_t at : {std::size_t{401}, text.size() - 3}) {
        std::string bad = text;
        bad[at] = '*';
        auto got = text::Base64Decode(bad);
        ASSERT_FALSE(got);
        EXPECT_EQ(got.error(),
                  "Base64 text has a character outside the alphabet at " + std::to_string(at));
    }
}

TEST(SpareRecords, StartEmptyAndTheVideoSearchReplyReadsByMemberName) {
    EXPECT_EQ(Video{}.videoURL, "");
    EXPECT_FALSE(Video{}.videoThumbnail);
    EXPECT_FALSE(Suggestion{}.Title);
    EXPECT_FALSE(Suggestion{}.URL);
    const Pixabay::Hit hit;
    for (int v :
         {hit.id, hit.duration, hit.views, hit.downloads, hit.likes, hit.comments, hit.user_id})
        EXPECT_EQ(v, 0);
    for (const auto* t :
         {&hit.pageURL, &hit.type, &hit.tags, &hit.picture_id, &hit.user, &hit.userImageURL})
        EXPECT_FALSE(*t);
    EXPECT_FALSE(hit.videos);

    // The reply holds a member that the records lack ("extra") and leaves out "medium", so unknown
    // members must be skipped and missing ones accepted. Its counts need not match the single hit
    // in the list.
    const char* reply = R"({"total": 4, "totalHits": 2, "hits": [{"id": 125, "pageURL":
        "https://videos.example/125", "type": "film", "tags": "sea, waves", "duration": 12,
        "picture_id": "27", "videos": {"large": {"url": "https://v.example/l.mp4", "width": 1920,
        "height": 1080, "size": 6615235}, "tiny": {"url": "https://v.example/t.mp4", "width": 640,
        "height": 360, "size": 421209}}, "views": 5, "downloads": 3, "likes": 2, "comments": 1,
        "user_id": 9, "user": "Ana", "userImageURL": "", "extra": true}]})";
    auto read = json::Read<Pixabay::Root>(reply);
    ASSERT_TRUE(read);
    const Pixabay::Root& root = *read;
    EXPECT_EQ(root.total, 4);
    ASSERT_TRUE(root.hits);
    ASSERT_EQ(root.hits->size(), 1u);
    const Pixabay::Hit& h = (*root.hits)[0];
    EXPECT_EQ(h.id, 125);
    EXPECT_EQ(h.tags, "sea, waves");
    ASSERT_TRUE(h.videos && h.videos->large && h.videos->tiny);
    EXPECT_EQ(h.videos->large->height, 1080);
    EXPECT_EQ(h.videos->tiny->url, "https://v.example/t.mp4");
    EXPECT_FALSE(h.videos->medium) << "absent members stay none";
    EXPECT_EQ(h.userImageURL, "");
}

}  // namespace
}  // namespace zarvo::test
