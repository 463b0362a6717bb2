/*
 * Checks Mp3Decoder on real files, made in a scratch folder for each test by the sox and lame
 * tools. The parameterized test opens one file per Shape and compares the reported format and
 * length with a full decode by DecodeAll. The other tests use such a decode as the reference for
 * seeks, or cut, wrap or replace the file's bytes to see what Open and Read make of them. Lengths
 * and seeks count frames, while Read counts single floats, so a stereo frame is two.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/mp3/Mp3Decoder.h"
#include "tests/support/AudioFiles.h"

namespace zarvo::audio::test {
namespace {

using mp3::Mp3Decoder;

// How far a reported length can be relied on, which picks the checks made for a shape.
enum class Length {
    Exact,      // seconds x rate: the gapless header tells it
    Counted,    // frames counted at open: whole frames, as the decode from the start gives
    Estimated,  // the decoder's estimate for a constant rate: within two frames of the decode
};

// The label becomes part of the test's name, so it has to be unique and made of letters and digits
// only.
struct Shape {
    const char* label;
    Mp3Spec spec;
    Length length;
};

class Mp3DecoderShapes : public ::testing::TestWithParam<Shape> {
  protected:
    ScratchFolder scratch;
};

TEST_P(Mp3DecoderShapes, ReportsTheFilesFormatAndALengthThatFitsItsDecode) {
    const Shape& s = GetParam();
    const std::string path = scratch.MakeMp3("x.mp3", s.spec);
    ASSERT_FALSE(path.empty()) << "sox / lame could not make the file";
    auto decoder = Mp3Decoder::Open(path);
    ASSERT_TRUE(decoder) << decoder.error();
    const Mp3Decoder& d = **decoder;
    EXPECT_EQ(d.sampleRate(), s.spec.rate);
    EXPECT_EQ(d.channels(), s.spec.channels);
    // A decoded sample is a 4-byte float.
    EXPECT_EQ(d.lengthBytes(), d.lengthFrames() * s.spec.channels * 4);
    const auto decoded = static_cast<std::int64_t>(DecodeAll(path).size()) / s.spec.channels;
    switch (s.length) {
        case Length::Exact:
            // The padding an encoder adds is left out here: 1.5 s at 48000 Hz is 72000 frames
            // exactly.
            EXPECT_EQ(d.lengthFrames(), static_cast<std::int64_t>(s.spec.seconds * s.spec.rate));
            EXPECT_EQ(d.lengthFrames(), decoded);
            break;
        case Length::Counted:
            EXPECT_EQ(d.lengthFrames(), decoded);
            // An MPEG-1 Layer III frame holds 1152 samples per channel. With no header to tell the
            // padding, the length is a multiple of that.
            EXPECT_EQ(d.lengthFrames() % 1152, 0) << "whole frames, padding included";
            break;
        case Length::Estimated:
            EXPECT_NEAR(d.lengthFrames(), decoded, 2 * 1152);
            // The padding counts as music in this case, so the length comes out above the nominal
            // one.
            EXPECT_GT(d.lengthFrames(), s.spec.seconds * s.spec.rate);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Mp3DecoderShapes,
    ::testing::Values(
        Shape{"StereoCbr44", {.seconds = 2}, Length::Exact},
        Shape{"MonoCbr48", {.seconds = 1.5, .rate = 48000, .channels = 1}, Length::Exact},
        Shape{"StereoVbr", {.seconds = 2, .encoding = "vbr"}, Length::Exact},
        Shape{"CbrWithoutHeader", {.seconds = 2, .gaplessHeader = false}, Length::Estimated},
        Shape{"VbrWithoutHeader",
              {.seconds = 2, .rate = 48000, .encoding = "vbr", .gaplessHeader = false},
              Length::Counted}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Mp3Decoder, SeekingToAFrameGivesWhatTheSequentialDecodeHasThere) {
    ScratchFolder scratch;
    const std::string path = scratch.MakeMp3("s.mp3", {.seconds = 3, .encoding = "vbr"});
    const std::vector<float> all = DecodeAll(path);
    auto decoder = Mp3Decoder::Open(path);
    ASSERT_TRUE(decoder);
    // The order makes the decoder jump forward, back, to the start and far forward again. Frames
    // 70000 and 88217 are not multiples of 1152, so those seeks land inside an MP3 frame.
    for (std::int64_t frame :
         {std::int64_t{70000}, std::int64_t{1}, std::int64_t{0}, std::int64_t{44100 * 2 + 17}}) {
        ASSERT_TRUE((*decoder)->SeekFrame(frame));
        std::vector<float> got(1000);
        ASSERT_EQ((*decoder)->Read(got.data(), got.size()), got.size());
        // The file is stereo, so frame n begins at float 2n. The match has to be exact, with no
        // trace of the position before the seek.
        EXPECT_TRUE(std::equal(got.begin(), got.end(), all.begin() + frame * 2)) << frame;
    }
    // Past the end: nothing more to read, and no failure later.
    (*decoder)->SeekFrame((*decoder)->lengthFrames() + 1000);
    float one[2];
    EXPECT_EQ((*decoder)->Read(one, 2), 0u);
    ASSERT_TRUE((*decoder)->SeekFrame(0));
    EXPECT_EQ((*decoder)->Read(one, 2), 2u) << "a seek back reads again";
}

TEST(Mp3Decoder, FilesThatAreNoMp3DoNotOpen) {
    ScratchFolder scratch;
    const std::string png = "\x89PNG\r\n\x1a\n" + std::string(4000, '\x11');
    ASSERT_TRUE(RunTool({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16",
                         scratch.Path("wave.wav"), "synth", "1", "sine", "440"}));
    // Real audio under the wrong extension: the content decides, not the name.
    std::filesystem::rename(scratch.Path("wave.wav"), scratch.Path("wave.mp3"));
    std::filesystem::create_directory(scratch.Path("folder.mp3"));
    for (const std::string& path :
         {scratch.Write("notes.mp3", "just some text, not music\n"), scratch.Write("empty.mp3", ""),
          scratch.Write("picture.mp3", png), scratch.Path("wave.mp3"), scratch.Path("missing.mp3"),
          scratch.Path("folder.mp3")}) {
        auto decoder = Mp3Decoder::Open(path);
        EXPECT_FALSE(decoder) << path;
        // The error may be read only when there is no decoder.
        if (!decoder) {
            EXPECT_FALSE(decoder.error().empty());
        }
    }
}

TEST(Mp3Decoder, ATruncatedFileOpensAndDeliversWhatItHas) {
    ScratchFolder scratch;
    const std::string whole = scratch.MakeMp3("whole.mp3", {.seconds = 3});
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string cut = scratch.Write("cut.mp3", bytes.substr(0, bytes.size() / 3));
    auto decoder = Mp3Decoder::Open(cut);
    ASSERT_TRUE(decoder) << decoder.error();
    // The header still promises 3 seconds; the reads stop where the file stops.
    std::vector<float> block(44100 * 2 * 4);
    const std::size_t got = (*decoder)->Read(block.data(), block.size());
    // A third of three seconds is about one; the bounds of half a second and two seconds leave
    // room for the header and for frames lost at the cut.
    EXPECT_GT(got, 44100u * 2 / 2);
    EXPECT_LT(got, 44100u * 2 * 2);
    EXPECT_EQ((*decoder)->Read(block.data(), block.size()), 0u);
}

TEST(Mp3Decoder, AHugeId3TagIsSkippedAndTheMusicAfterItDecodes) {
    ScratchFolder scratch;
    const std::string plain = scratch.MakeMp3("plain.mp3", {.seconds = 1});
    std::ifstream in(plain, std::ios::binary);
    const std::string music((std::istreambuf_iterator<char>(in)), {});
    // ID3v2.3 header with a 64 MiB body (sizes are 7 bits a byte), the body all padding.
    const std::uint32_t size = 64u << 20;
    // The last byte is the major version. The two zero bytes after it, revision and flags, are
    // added by count because a zero inside the literal would end it.
    std::string tag = "ID3\x03";
    tag += std::string(2, '\0');
    // Seven bits a byte, highest first: 64 MiB is 2 to the 26th, so the bytes are 0x20, 0, 0, 0.
    for (int shift : {21, 14, 7, 0}) tag.push_back(static_cast<char>((size >> shift) & 0x7F));
    tag += std::string(size, '\0');
    const std::string tagged = scratch.Write("tagged.mp3", tag + music);
    // Gives the 64 MiB back before the decoding starts.
    tag.clear();
    tag.shrink_to_fit();
    auto decoder = Mp3Decoder::Open(tagged);
    ASSERT_TRUE(decoder) << decoder.error();
    EXPECT_EQ(DecodeAll(tagged), DecodeAll(plain));
}

}  // namespace
}  // namespace zarvo::audio::test
