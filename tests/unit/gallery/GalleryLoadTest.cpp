/*
 * Checks asynchronous picture loading from the caller's side: a load is started, frames are run,
 * and the callbacks leave their outcome in `results`. The frames matter because a finished picture
 * waits in the engine's hand-over until one delivers it. Together the tests pin down order,
 * failure, destruction of the picker at awkward moments, and the time and memory a very large
 * picture may cost. Pictures over the decoder's pixel bound are expected back smaller, with their
 * proportions kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/gallery/PictureFile.h"
#include "tests/support/PeakMemory.h"
#include "tests/unit/gallery/GalleryFiles.h"

namespace zarvo::gallery::test {
namespace {

using Steady = std::chrono::steady_clock;

// A large picture is kept reduced to the decoder's pixel bound, in its own proportions.
void ExpectKeptAtReducedSize(const image::Picture& p, int width, int height) {
    const std::size_t kept = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
    EXPECT_LE(kept, PictureFileLimits{}.pixels.maxKeptPixels);
    // The lower limit catches a decoder that halves until it fits and so throws away more pixels
    // than the bound demands.
    EXPECT_GT(kept, PictureFileLimits{}.pixels.maxKeptPixels * 9 / 10)
        << "not reduced further than asked";
    // The tolerance is one percent of the ratio itself: 20000 x 2000 has ratio 10 and may be off
    // by 0.1, 6000 x 4000 has 1.5 and may be off by 0.015.
    EXPECT_NEAR(static_cast<double>(p.width) / p.height, static_cast<double>(width) / height,
                0.01 * width / height);
    EXPECT_EQ(p.rgba.size(), kept * 4);
}

double MillisSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// Packs the bytes in the same order as PatternPixel, so the two compare directly. In a picture 40
// wide, (39, 29) starts at byte 4 * 29 * 40 + 4 * 39 = 4796.
std::uint32_t PixelAt(const image::Picture& p, int x, int y) {
    const auto* px = &p.rgba[(std::size_t{4} * y * p.width) + std::size_t{4} * x];
    return (std::uint32_t{px[0]} << 24) | (std::uint32_t{px[1]} << 16) |
           (std::uint32_t{px[2]} << 8) | px[3];
}

class GalleryLoad : public GalleryFiles {
  protected:
    // Each load's result, in the order the callbacks ran.
    struct Result {
        std::string tag;
        image::PictureRef picture;
    };
    // Makes a callback that files its picture under `tag`; a null picture is recorded too, so
    // failures count as results. The callback holds `this` and must not run after the fixture is
    // gone.
    auto Into(std::string tag) {
        return [this, tag = std::move(tag)](image::PictureRef p) {
            results.push_back({tag, std::move(p)});
        };
    }

    std::vector<Result> results;
    engine::LogCapture log;
    // Held by pointer so that a test can destroy it midway. Being the last member it is destroyed
    // first, while `results`, which its callbacks write to, and the engine it was built on still
    // exist.
    std::unique_ptr<GalleryPicker> picker = std::make_unique<GalleryPicker>(engine);
};

TEST_F(GalleryLoad, DeliversThePictureInALaterFrameAndIsBusyMeanwhile) {
    const std::string path = Write("photo.png", PatternPng(40, 30));
    picker->LoadImageAsync(path, Into("photo"));
    EXPECT_TRUE(results.empty()) << "never in the caller's stack";
    EXPECT_EQ(picker->pendingLoads(), 1);
    EXPECT_TRUE(engine.Busy());

    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
    ASSERT_TRUE(results[0].picture);
    const image::Picture& p = *results[0].picture;
    EXPECT_EQ(p.width, 40);
    EXPECT_EQ(p.height, 30);
    EXPECT_EQ(PixelAt(p, 0, 0), PatternPixel(0, 0));
    // The last pixel shows up a wrong row length that the first one would hide. Its value is
    // 0x759144D8: the alpha of 216 also proves that transparency comes through unchanged.
    EXPECT_EQ(PixelAt(p, 39, 29), PatternPixel(39, 29));
    EXPECT_EQ(picker->pendingLoads(), 0);
    EXPECT_FALSE(engine.Busy());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GalleryLoad, UnloadableFilesGiveNoneAndOneErrorEach) {
    Bytes cut = PatternPng(64, 64);
    // Half the file still has its whole header, so the size reads well and the failure must come
    // from the picture data ending early.
    cut.resize(cut.size() / 2);
    const std::string files[] = {
        Write("cut.png", cut),
        Write("text.png", std::string("not a picture at all")),
        PathOf("missing.png"),
        Write("huge.png", PngHeaderOnly(100000, 100000)),  // must fail on the header, not allocate
        Write("wide.png", PngHeaderOnly(9000, 10)),        // a header alone: nothing to decode
    };
    const auto start = Steady::now();
    for (const auto& f : files) picker->LoadImageAsync(f, Into(f));
    ASSERT_TRUE(FramesUntil([&] { return results.size() == std::size(files); }));
    // The time covers all five files. It would run out if the declared 100000 x 100000 pixels were
    // really allocated and filled.
    EXPECT_LT(MillisSince(start), 5000.0) << "refusals are cheap";
    for (const auto& r : results) EXPECT_EQ(r.picture, nullptr) << r.tag;
    ASSERT_EQ(log.lines().size(), std::size(files));
    // Pairing line i with file i relies on loads finishing in the order they were asked for.
    for (std::size_t i = 0; i < std::size(files); ++i) {
        EXPECT_EQ(log.lines()[i].kind, engine::LogKind::Error);
        EXPECT_TRUE(log.lines()[i].text.starts_with("Cannot load picture " + files[i] + ": "))
            << log.lines()[i].text;
    }
}

// The first picture has 1,080,000 pixels and the last has 4, so a small load that could overtake a
// big one would show here.
TEST_F(GalleryLoad, LoadsCompleteEachInTheOrderAsked) {
    const std::string big = Write("big.png", PatternPng(1200, 900));
    const std::string small = Write("small.png", PatternPng(2, 2));
    picker->LoadImageAsync(big, Into("big"));
    picker->LoadImageAsync(PathOf("missing.png"), Into("missing"));
    picker->LoadImageAsync(small, Into("small"));
    EXPECT_EQ(picker->pendingLoads(), 3);
    ASSERT_TRUE(FramesUntil([&] { return results.size() == 3; }));
    // The order is asserted first because the checks below pick their results by index.
    ASSERT_EQ(results[0].tag, "big");
    EXPECT_EQ(results[1].tag, "missing");
    EXPECT_EQ(results[2].tag, "small");
    EXPECT_TRUE(results[0].picture && results[2].picture);
    EXPECT_EQ(results[1].picture, nullptr) << "one failure does not hold up or spoil the others";
}

TEST_F(GalleryLoad, ACallbackMayLoadAgainOrDestroyThePicker) {
    const std::string path = Write("photo.png", PatternPng(8, 8));
    // The inner load starts while the first callback is still running, and the second callback
    // destroys the picker that is delivering to it. Delivery therefore may not rely on the picker
    // once a callback has been called.
    picker->LoadImageAsync(path, [&](image::PictureRef p) {
        results.push_back({"first", p});
        picker->LoadImageAsync(path, [&](image::PictureRef q) {
            results.push_back({"second", q});
            picker.reset();
        });
    });
    ASSERT_TRUE(FramesUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(picker, nullptr);
    EXPECT_TRUE(results[1].picture);
}

// Catches the picker with loads at different stages: one finished and waiting for a frame, the
// others asked for just before it is destroyed.
TEST_F(GalleryLoad, DestroyingThePickerDropsPendingLoadsUncalled) {
    const std::string path = Write("photo.png", PatternPng(16, 16));
    const std::string big = Write("big.png", FlatPng(3000, 2000));
    picker->LoadImageAsync(path, Into("done before"));
    // Wait, without running a frame, until that result sits in the hand-over.
    const auto deadline = Steady::now() + std::chrono::seconds(30);
    while (engine.handOver().Empty() && Steady::now() < deadline) std::this_thread::yield();
    // No frame has run yet, so the finished result is still undelivered. Without this the test
    // could pass without covering that stage.
    ASSERT_FALSE(engine.handOver().Empty());
    picker->LoadImageAsync(big, Into("decoding"));
    picker->LoadImageAsync(path, Into("queued"));

    picker.reset();
    // A frame is what would deliver the waiting result. The callback's target, `results`, is still
    // alive, so a wrong delivery shows as an entry there.
    for (int i = 0; i < 3; ++i) engine.Frame();
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(engine.Busy()) << "the probe went with the picker";
}

// Not a benchmark: the bound is generous; only a frame loop that waits for the decode fails it.
TEST_F(GalleryLoad, ALargePhotoLoadsWithoutStallingTheFrameLoop) {
    const std::string path = Write("photo.png", FlatPng(6000, 4000));  // 24 megapixels

    const auto start = Steady::now();
    picker->LoadImageAsync(path, Into("photo"));
    double worstFrameMs = 0;
    int frames = 0;
    // Written out instead of using FramesUntil because each frame is timed. The time is taken
    // before the sleep, which therefore does not count towards the worst frame.
    while (results.empty() && MillisSince(start) < 60000) {
        const auto frameStart = Steady::now();
        clock.AdvanceSeconds(0.016);
        engine.Frame();
        worstFrameMs = std::max(worstFrameMs, MillisSince(frameStart));
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double loadMs = MillisSince(start);

    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].picture) << (log.lines().empty() ? "" : log.lines()[0].text);
    const image::Picture& p = *results[0].picture;
    ExpectKeptAtReducedSize(p, 6000, 4000);
    // The source is an even grey without alpha, which decodes as opaque. Averaging equal pixels
    // changes nothing, so the exact value must survive the reduction right into the last corner.
    EXPECT_EQ(PixelAt(p, p.width - 1, p.height - 1), 0x606060FFu);
    EXPECT_GT(frames, 1) << "the load took frames, not one blocking call";
    EXPECT_LT(worstFrameMs, 50.0);
    // Recorded properties go into the GoogleTest report, where the timings can be followed without
    // failing the test.
    RecordProperty("load_ms", std::to_string(loadMs));
    RecordProperty("worst_frame_ms", std::to_string(worstFrameMs));
    std::printf("24 MP load %.0f ms over %d frames, worst frame %.2f ms\n", loadMs, frames,
                worstFrameMs);
}

// A phone's panorama: far over any side a texture takes, it loads reduced, within a bound on the
// memory the load takes on the way.
TEST_F(GalleryLoad, APanoramaLoadsReducedWithinBoundedMemory) {
    const std::string path = Write("panorama.png", FlatPng(20000, 2000));
    // The peak is reset after the file is written, so the 120 MB of RGB pixels used to make it do
    // not count as the load's. Where it cannot be reset, the peak may be an older one and the
    // memory check is left out.
    const bool measured = zarvo::test::ResetPeakMemory();
    const long before = zarvo::test::StatusKiB("VmRSS");
    picker->LoadImageAsync(path, Into("panorama"));
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }, 60));
    // VmHWM is the highest resident size and VmRSS the present one. Both are in KiB, hence the
    // division.
    const long peakGrowthMiB = (zarvo::test::StatusKiB("VmHWM") - before) / 1024;

    ASSERT_TRUE(results[0].picture) << (log.lines().empty() ? "" : log.lines()[0].text);
    const image::Picture& p = *results[0].picture;
    ExpectKeptAtReducedSize(p, 20000, 2000);
    EXPECT_EQ(PixelAt(p, p.width / 2, p.height / 2), 0x606060FFu);
    // The whole picture decoded once (160 MB of RGBA) and the reduced copy, nothing more.
    if (measured) {
        // 20000 * 2000 * 4 bytes is about 153 MiB, so three full copies held at once, some 458
        // MiB, would break the bound.
        EXPECT_LT(peakGrowthMiB, 340) << "the load took " << peakGrowthMiB << " MiB";
    }
}

}  // namespace
}  // namespace zarvo::gallery::test
