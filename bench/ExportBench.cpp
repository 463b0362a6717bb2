// Exporting the presentation as a PDF.
//   BM_CapturePage          one page as the export makes it: the page camera's render, the copy
//                           out of the surface, JPEG at quality 75, a new PDF page with the JPEG
//                           under it. Goal: under 15 ms.
//   BM_ExportTwentyPages    ExportManager::SaveAsPDF of a 20-slide deck on the fast-forward clock,
//                           driven by the headless host's export action: wall time, peak memory,
//                           and how many capture pictures are alive at once. Goals: under 300 ms
//                           and under 150 MB.
//   BM_KeywordsToPdf        the whole road in the process against the loopback stand-ins: the
//                           keywords typed, make pressed, the editor waited for, then the export
//                           of the six pages. Goal: under 1 s.
//   BM_ExportDeckOfSize     a deck of N slides, each with its own picture decoded from the JPEG
//                           bytes a service would send (W x H), as the service road loads it,
//                           then exported: memory the deck holds per slide before and after the
//                           export, the export's wall time and peak. Compares 6 and 50
//                           slides, 1024x1024 and 4000x3000 pictures.
// Figures only: nothing here checks a time or a size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Scripts/Managers/ExportManager.h"
#include "app/AppRuntime.h"
#include "app/HeadlessHost.h"
#include "bench/AllocationWatch.h"
#include "bench/EditorDeck.h"
#include "platform/image/JpegEncode.h"
#include "platform/image/PictureDecode.h"
#include "platform/pdf/PdfWriter.h"
#include "platform/render/Camera.h"
#include "platform/render/SurfaceJpeg.h"

namespace zarvo::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPageWidth = 1280, kPageHeight = 720;
constexpr std::size_t kCaptureBytes = std::size_t{kPageWidth} * kPageHeight * 4;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_CapturePage(benchmark::State& state) {
    BuilderBench screen;
    if (!FillEditorFor(state, screen, 2,
                       {ServicePicture(static_cast<int>(state.range(0))), Words(200)}))
        return;
    render::Camera* pageCamera = PageCamera(state, screen.engine());
    if (!pageCamera) return;
    render::Camera& camera = *pageCamera;
    pdf::PdfDocument document(kPageWidth, kPageHeight, pdf::Margins{0, 0, 0, 0});
    if (!document.Open((screen.folder / "pages.pdf").string())) {
        state.SkipWithError("the PDF could not be opened");
        return;
    }
    double renderMs = 0, jpegMs = 0, pdfMs = 0, jpegBytes = 0;
    std::string error;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        camera.Invalidate();
        camera.Render();
        const auto t1 = Clock::now();
        // As the export does it: straight from the camera's pixels, with no copy.
        const auto t2 = Clock::now();
        auto jpeg = render::EncodeJpeg(camera.surface(), 75);
        const auto t3 = Clock::now();
        if (!jpeg) {
            error = jpeg.error();
            break;
        }
        if (auto page = document.NewPage(); !page) error = page.error();
        if (auto added = document.AddImageUnderlying(*jpeg); !added) error = added.error();
        const auto t4 = Clock::now();
        if (!error.empty()) break;
        renderMs += Millis(t1 - t0);
        jpegMs += Millis(t3 - t2);
        pdfMs += Millis(t4 - t3);
        jpegBytes += static_cast<double>(jpeg->size());
    }
    const int pages = document.pageCount();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (auto closed = document.Close(); !closed || pages != static_cast<int>(state.iterations())) {
        state.SkipWithError("the pages did not all reach the PDF");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["render_ms"] = renderMs / n;
    state.counters["jpeg_ms"] = jpegMs / n;
    state.counters["pdf_ms"] = pdfMs / n;
    state.counters["jpeg_KB"] = jpegBytes / n / 1024;
}
BENCHMARK(BM_CapturePage)
    ->ArgName("picture_side")
    ->Arg(1024)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond);

// The builder's screen on the fast-forward clock with a web that never answers: the export's
// waits (three seconds a page) are jumped over, the work between them runs at full speed.
struct FastForwardScreen {
    FastForwardScreen() : folder(ScratchFolder("export")) {
        QuietLog();
        const config::Settings settings = SilentSettings(folder);
        app =
            std::make_unique<app::AppRuntime>(clock, settings, std::make_unique<SilentTransport>());
        app->device().randomOverride = [](int min, int) { return min; };
        app->LeaveOutDeviceServices();
        app->LoadBuilderScreen();
        host = std::make_unique<app::HeadlessHost>(*app, clock);
        host->Settle();
    }
    ~FastForwardScreen() {
        host.reset();
        app.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    engine::FastForwardClock clock;
    std::unique_ptr<app::AppRuntime> app;
    std::unique_ptr<app::HeadlessHost> host;
};

void BM_ExportTwentyPages(benchmark::State& state) {
    FastForwardScreen screen;
    VideoManager& builder = *VideoManager::Instance.get();
    DeckLook look{ServicePicture(static_cast<int>(state.range(0))), Words(200), true};
    if (!FillEditor(builder, 20, look, [&] { screen.host->Step(); })) {
        state.SkipWithError("the deck did not fill");
        return;
    }
    std::string error;
    const auto actions = ParseActions({"export"}, error);
    ExportManager* exporter = ExportManager::instance.get();
    if (!error.empty() || !exporter) {
        state.SkipWithError(error.empty() ? "no export on the screen" : error.c_str());
        return;
    }
    render::Camera* camera = exporter->camera.get();
    const int rendersBefore = camera ? camera->renderCount() : 0;
    PeakMemory memory;
    long capturesAtOnce = 0;
    double pdfBytes = 0, appSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Begin();
        WatchBlocks(kCaptureBytes);
        const double appStart = screen.app->engine().timeSeconds();
        state.ResumeTiming();

        error = screen.host->Run(actions);

        state.PauseTiming();
        memory.End();
        capturesAtOnce = std::max(capturesAtOnce, PeakLiveBlocks());
        WatchBlocks(0);
        appSeconds = screen.app->engine().timeSeconds() - appStart;
        const std::string path = exporter->lastSavedPath();
        std::error_code ec;
        pdfBytes = static_cast<double>(fs::file_size(path, ec));
        if (ec) error = "no PDF at " + path;
        fs::remove(path, ec);
        if (auto* saved = exporter->SavedPage.get()) saved->SetActive(false);
        state.ResumeTiming();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    memory.Report(state);
    // 1280x720 RGBA blocks made during the export and alive at the same moment: the captures.
    state.counters["captures_alive_max"] = static_cast<double>(capturesAtOnce);
    state.counters["pdf_MB"] = pdfBytes / (1 << 20);
    state.counters["app_s"] = appSeconds;  // engine time the export covered, jumped over
    // Paints of the page per exported page: the frame's own after the page changes, and the
    // capture's.
    state.counters["renders_per_page"] = camera
                                             ? (camera->renderCount() - rendersBefore) /
                                                   (20.0 * static_cast<double>(state.iterations()))
                                             : 0;
}
BENCHMARK(BM_ExportTwentyPages)
    ->ArgName("picture_side")
    ->Arg(1024)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_KeywordsToPdf(benchmark::State& state) {
    QuietLog();
    std::string error;
    const auto actions = ParseActions(
        {"type KeywordsField=Solar energy", "press MakeButton", "wait MainPage", "export"}, error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    PeakMemory memory;
    std::size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = ScratchFolder("run");  // a first run: no preferences yet
        memory.Begin();
        state.ResumeTiming();

        const StandInRun run = RunWithStandIns(folder, actions);

        state.PauseTiming();
        memory.End();
        pages = run.slides;
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        state.ResumeTiming();
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            break;
        }
    }
    memory.Report(state);
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_KeywordsToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Pixels with some variation, so the JPEG is not one flat colour.
image::Picture GradientPicture(int width, int height) {
    image::Picture picture = *image::MakePicture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = &picture.rgba[(std::size_t(y) * width + x) * 4];
            px[0] = static_cast<std::uint8_t>(x * 255 / width);
            px[1] = static_cast<std::uint8_t>(y * 255 / height);
            px[2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
        }
    }
    return picture;
}

void BM_ExportDeckOfSize(benchmark::State& state) {
    const int slides = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    const auto jpeg = image::EncodeJpeg(GradientPicture(width, height), 85);
    if (!jpeg) {
        state.SkipWithError(jpeg.error().c_str());
        return;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(jpeg->data()),
                                              jpeg->size());

    FastForwardScreen screen;
    VideoManager& builder = *VideoManager::Instance.get();
    const long beforeKb = StatusKb("VmRSS");
    const auto fillStart = Clock::now();
    // Each slide loads its own copy, as each generated slide receives its own picture.
    for (int i = 0; i < slides; ++i) {
        auto picture = image::MakePicture(2, 2);
        if (!image::LoadImageInto(*picture, bytes)) {
            state.SkipWithError("the picture did not decode");
            return;
        }
        builder.AddContent("Slide " + std::to_string(i + 1), Words(60), std::move(picture), "",
                           nullptr, false);
    }
    if (auto* panel = builder.loadingPanel.get()) panel->SetActive(false);
    if (auto* page = builder.KeywordsPage.get()) page->SetActive(false);
    if (auto* page = builder.MainPage.get()) page->SetActive(true);
    for (int i = 0; i < 10; ++i) screen.host->Step();
    const double fillMs =
        std::chrono::duration<double, std::milli>(Clock::now() - fillStart).count();
    const long filledKb = StatusKb("VmRSS");

    std::string error;
    const auto actions = ParseActions({"export"}, error);
    ExportManager* exporter = ExportManager::instance.get();
    if (!error.empty() || !exporter) {
        state.SkipWithError(error.empty() ? "no export on the screen" : error.c_str());
        return;
    }
    PeakMemory memory;
    double firstExportMs = -1;
    for (auto _ : state) {
        state.PauseTiming();
        memory.Begin();
        state.ResumeTiming();

        const auto exportStart = Clock::now();
        error = screen.host->Run(actions);
        // The first export draws each page's picture for the first time, as the app's does.
        if (firstExportMs < 0) firstExportMs = Millis(Clock::now() - exportStart);

        state.PauseTiming();
        memory.End();
        std::error_code ec;
        fs::remove(exporter->lastSavedPath(), ec);
        if (auto* saved = exporter->SavedPage.get()) saved->SetActive(false);
        state.ResumeTiming();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    memory.Report(state);
    // Every page has been drawn by now: what the deck holds once each picture has its copy.
    const long exportedKb = StatusKb("VmRSS");
    state.counters["exported_per_slide_MB"] =
        static_cast<double>(exportedKb - beforeKb) / 1024 / slides;
    state.counters["fill_ms"] = fillMs;
    state.counters["first_export_ms"] = firstExportMs;
    state.counters["deck_MB"] = static_cast<double>(filledKb - beforeKb) / 1024;
    state.counters["per_slide_MB"] = static_cast<double>(filledKb - beforeKb) / 1024 / slides;
    state.counters["jpeg_MB"] = static_cast<double>(jpeg->size()) / (1 << 20);
}
BENCHMARK(BM_ExportDeckOfSize)
    ->ArgNames({"slides", "width", "height"})
    ->Args({6, 1024, 1024})
    ->Args({50, 1024, 1024})
    ->Args({6, 4000, 3000})
    ->Args({50, 4000, 3000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace zarvo::bench
