// The frame loop while a 24-megapixel photo (6000x4000 PNG) loads in the background. Frames run
// back to back the whole time; each is timed, and the worst one is the figure. Goal: no frame
// over 4 ms.
//   BM_BigPictureLoad        GalleryPicker::LoadImageAsync alone; the result is only kept.
//   BM_BigPicturePickedShown the same load as a person starts it in the editor (the shown slide's
//                            box picks the file), until the page preview has drawn the picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/HeadlessHost.h"
#include "bench/EditorDeck.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"

namespace zarvo::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A smooth photo-like picture with fine grain, so the PNG is neither trivial to inflate nor over
// the picker's file limit. Written once per process, removed when the process ends.
class BigPictureFile {
  public:
    BigPictureFile() : folder_(ScratchFolder("24mp")), path_(folder_ / "photo.png") {
        image::Picture picture;
        picture.width = 6000;
        picture.height = 4000;
        picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
        std::uint8_t* at = picture.rgba.data();
        std::uint32_t noise = 12345;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x, at += 4) {
                noise = noise * 1664525u + 1013904223u;
                const int grain = static_cast<int>(noise >> 29);  // 0..7
                at[0] = static_cast<std::uint8_t>((x * 255 / picture.width + grain) & 0xFF);
                at[1] = static_cast<std::uint8_t>((y * 255 / picture.height + grain) & 0xFF);
                at[2] = static_cast<std::uint8_t>(((x + y) / 47 + grain) & 0xFF);
                at[3] = 255;
            }
        if (!render::WritePng(picture, path_.string())) path_.clear();
    }
    ~BigPictureFile() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path folder_, path_;
};

const fs::path& BigPicturePath() {
    static const BigPictureFile file;
    return file.path();
}

// The big file and the editor on six slides of 200 words with the service's pictures; false, with
// the benchmark stopped, when either is missing.
bool BigPictureAndEditor(benchmark::State& state, const fs::path& file, BuilderBench& screen) {
    if (file.empty()) {
        state.SkipWithError("the 6000x4000 PNG could not be written");
        return false;
    }
    return FillEditorFor(state, screen, 6, {ServicePicture(), Words(200)});
}

struct FrameTimes {
    double worstUs = 0;
    double sumUs = 0;
    long frames = 0;
    long overBudget = 0;  // frames over 4 ms

    void Add(Clock::duration d) {
        const double us = std::chrono::duration<double, std::micro>(d).count();
        worstUs = std::max(worstUs, us);
        sumUs += us;
        ++frames;
        if (us > 4000) ++overBudget;
    }
    double deliveryUs = 0;  // the worst of the frames that handed a loaded picture over

    void Report(benchmark::State& state) const {
        state.counters["delivery_frame_ms"] = deliveryUs / 1000;
        state.counters["worst_frame_ms"] = worstUs / 1000;
        state.counters["mean_frame_us"] = frames ? sumUs / static_cast<double>(frames) : 0;
        state.counters["frames_over_4ms"] = static_cast<double>(overBudget);
        state.counters["frames"] = static_cast<double>(frames);
    }
};

// One timed frame; `delivered` tells whether the load was handed over in it.
void TimedTick(BuilderBench& screen, FrameTimes& times,
               const std::function<bool()>& delivered = {}) {
    const bool before = delivered && delivered();
    const auto t0 = Clock::now();
    screen.Tick();
    const auto took = Clock::now() - t0;
    times.Add(took);
    if (delivered && !before && delivered())
        times.deliveryUs =
            std::max(times.deliveryUs, std::chrono::duration<double, std::micro>(took).count());
}

void BM_BigPictureLoad(benchmark::State& state) {
    const fs::path& file = BigPicturePath();
    BuilderBench screen;
    if (!BigPictureAndEditor(state, file, screen)) return;
    gallery::GalleryPicker& picker = screen.app->gallery();
    FrameTimes times;
    bool loaded = true;
    for (auto _ : state) {
        image::PictureRef result;
        bool done = false;
        picker.LoadImageAsync(file.string(), [&](image::PictureRef p) {
            result = std::move(p);
            done = true;
        });
        while (!done) TimedTick(screen, times, [&] { return done; });
        TimedTick(screen, times);  // the frame after the delivery
        loaded = loaded && result && result->width == 6000 && result->height == 4000;
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    if (!loaded) state.SkipWithError("the picture did not load whole");
    times.Report(state);
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_BigPictureLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_BigPicturePickedShown(benchmark::State& state) {
    const fs::path& file = BigPicturePath();
    BuilderBench screen;
    if (!BigPictureAndEditor(state, file, screen)) return;
    gallery::GalleryPicker& picker = screen.app->gallery();
    render::Camera* pageCamera = PageCamera(state, screen.engine());
    if (!pageCamera) return;
    render::Camera& camera = *pageCamera;
    // The box of the slide the preview shows (slide 0 is child 1 of the box list).
    auto* pick = app::FindObject(screen.engine(), "BoxList/1/PickPictureButton");
    auto* button = pick ? pick->GetComponent<ui::Button>() : nullptr;
    if (!button) {
        state.SkipWithError("no picture button on the first box");
        return;
    }
    FrameTimes times;
    double firstDrawMs = 0;
    bool shown = true;
    for (auto _ : state) {
        button->Press();
        if (!picker.picking() || !picker.Answer(file.string())) {
            state.SkipWithError("the pick did not open or could not be answered");
            break;
        }
        const int rendersBefore = camera.renderCount();
        while (picker.pendingLoads() > 0)
            TimedTick(screen, times, [&] { return picker.pendingLoads() == 0; });
        // The frame that ran the delivery is behind us; the page shows the picture from the next
        // frame's refresh, and the camera draws it then.
        const auto t0 = Clock::now();
        screen.Tick();
        const auto t1 = Clock::now();
        times.Add(t1 - t0);
        firstDrawMs =
            std::max(firstDrawMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
        for (int i = 0; i < 3; ++i) TimedTick(screen, times);
        const auto& record = screen.builder().videoContents.front();
        // Kept reduced to the decoder's pixel bound, its 3:2 proportions kept.
        shown = shown && record.Image && record.Image->width >= 1000 &&
                std::abs(record.Image->width * 2 - record.Image->height * 3) <= 3 &&
                camera.renderCount() > rendersBefore &&
                screen.builder().VideoTexture->texture() == record.Image;
    }
    if (!shown) state.SkipWithError("the picked picture did not reach the page preview");
    times.Report(state);
    state.counters["first_draw_frame_ms"] = firstDrawMs;

    // Where the frame that takes the picture in goes: turning the picture into a paintable
    // surface reduced to its size in the page's 544x464 picture frame (once per picture), then
    // painting the page with it.
    const auto copy =
        std::make_shared<image::Picture>(*screen.builder().videoContents.front().Image);
    const auto c0 = Clock::now();
    render::SharedRenderer().textures().Get(copy, 0xFFFFFF, 544, 363);
    const auto c1 = Clock::now();
    camera.Invalidate();
    camera.Render();
    const auto c2 = Clock::now();
    state.counters["convert_ms"] = std::chrono::duration<double, std::milli>(c1 - c0).count();
    state.counters["paint_ms"] = std::chrono::duration<double, std::milli>(c2 - c1).count();
}
BENCHMARK(BM_BigPicturePickedShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace zarvo::bench
