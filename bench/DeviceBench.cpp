// The store and device services: what the review reset test and the idle connectivity watch
// cost each frame (goal: under 1 µs each), one probe round against the loopback stand-in (goal:
// under 5 ms), and the picture text codec on a 1280x720 picture against the PNG encoder and
// decoder it uses (goal: no more than 10 % slower).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "Scripts/Classes/TextureToBase64Tool.h"
#include "Scripts/Managers/AutomaticReviewManager.h"
#include "Scripts/VersionCheck.h"
#include "bench/BenchSupport.h"
#include "platform/connectivity/NetworkProbe.h"
#include "platform/engine/Engine.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/WebClient.h"
#include "platform/image/PictureDecode.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/render/PngWriter.h"
#include "platform/store/AppStore.h"
#include "platform/text/Base64.h"
#include "services/StandInServer.h"

namespace zarvo::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// One launch of the review manager with its preferences in a scratch folder; `resetIn` is how far
// the next reset lies ahead of the clock.
struct ReviewScreen {
    explicit ReviewScreen(hours resetIn) {
        QuietLog();
        folder = fs::temp_directory_path() / ("zarvo-bench-review-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        prefs = std::make_unique<prefs::LocalPreferences>((folder / "prefs.json").string());
        prefs->SetInt("AppLaunchCount", 5);
        engine.facilities().prefs = prefs.get();
        engine.facilities().store = &store;
        engine.LoadScreen([this](engine::Engine& e) {
            manager = &e.CreateRoot("Review").AddComponent<AutomaticReviewManager>();
        });
        engine.Frame();
        manager->lastReviewResetTime = engine::LocalNow(clock) - days(2) + resetIn;
        // Through the component's own path: a reset time read at start.
        prefs->SetString("LastResetTime",
                         locale::DateTimeText().Format(manager->lastReviewResetTime));
        engine.DestroyAll();
        engine.LoadScreen([this](engine::Engine& e) {
            manager = &e.CreateRoot("Review").AddComponent<AutomaticReviewManager>();
        });
        engine.Frame();
    }
    ~ReviewScreen() {
        engine.DestroyAll();
        fs::remove_all(folder);
    }
    fs::path folder;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    store::AppStore store{engine};
    std::unique_ptr<prefs::LocalPreferences> prefs;
    AutomaticReviewManager* manager = nullptr;
};

// A frame of an engine whose one component is the review manager: the reset test as every frame
// runs it, far from the mark and within a day of it (where it reads the calendar).
void BM_ReviewResetTest(benchmark::State& state) {
    ReviewScreen screen(hours(state.range(0)));
    const int count = screen.manager->appLaunchCount;
    for (auto _ : state) {
        screen.clock.Advance(1);  // a microsecond a frame keeps the mark ahead however long it runs
        screen.engine.Frame();
    }
    if (screen.manager->appLaunchCount != count) state.SkipWithError("the test reset the count");
}
BENCHMARK(BM_ReviewResetTest)
    ->ArgName("hours_to_reset")
    ->Arg(47)
    ->Arg(12)
    ->Unit(benchmark::kNanosecond);

// A frame of an engine that holds only the watch, between probes, against one with nothing; the
// difference is the watch's cost.
struct WatchScreen {
    explicit WatchScreen(bool withWatch) {
        QuietLog();
        auto transport = std::make_unique<SilentTransport>();
        web = std::make_unique<http::WebClient>(engine, std::move(transport));
        if (!withWatch) return;
        probe = std::make_unique<connectivity::NetworkProbe>(
            *web, std::vector<std::string>{"http://127.0.0.1:9/generate_204"}, 3);
        engine.facilities().connectivity = probe.get();
        engine.LoadScreen(
            [](engine::Engine& e) { e.CreateRoot("Watch").AddComponent<VersionCheck>(); });
        engine.Frame();
        // The first probe never answers here; let it time out so the watch runs.
        clock.AdvanceSeconds(4);
        engine.Frame();
    }
    ~WatchScreen() { engine.DestroyAll(); }
    engine::ManualClock clock;
    engine::Engine engine{clock};
    std::unique_ptr<http::WebClient> web;
    std::unique_ptr<connectivity::NetworkProbe> probe;
};

void BM_IdleWatchFrame(benchmark::State& state) {
    WatchScreen screen(state.range(0) != 0);
    for (auto _ : state) {
        // The clock stands still, so however many frames run they fall inside one 10-second
        // wait between probes.
        screen.engine.Frame();
    }
    if (screen.probe && screen.probe->probesInFlight() != 0)
        state.SkipWithError("a probe went out during the idle frames");
}
BENCHMARK(BM_IdleWatchFrame)->ArgName("watch")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// One probe round against the loopback stand-in, through libcurl, frames in real time.
void BM_ProbeRoundLoopback(benchmark::State& state) {
    QuietLog();
    services::StandInServer site({});
    if (!site.Start()) {
        state.SkipWithError("the stand-in could not start");
        return;
    }
    engine::RealClock clock;
    engine::Engine engine(clock);
    http::WebClient web(engine, std::make_unique<http::CurlTransport>());
    connectivity::NetworkProbe probe(
        web, {site.baseUrl() + std::string(services::kConnectivityPath)}, 3);
    int failures = 0;
    for (auto _ : state) {
        std::optional<int> result;
        probe.StartProbe([&](int r) { result = r; });
        while (!result) engine.Frame();
        failures += *result != 0;
    }
    if (failures) state.SkipWithError("a probe round did not find the stand-in");
}
BENCHMARK(BM_ProbeRoundLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1280x720 picture like the generated ones: soft gradients with some grain.
const image::Picture& Frame720() {
    static const image::Picture picture = [] {
        image::Picture p;
        p.width = 1280;
        p.height = 720;
        p.rgba.resize(1280u * 720u * 4u);
        std::mt19937 grain(7);
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * 1280 + x) * 4];
                const double wave = 0.5 + 0.5 * std::sin(x / 97.0 + y / 61.0);
                const int noise = static_cast<int>(grain() % 9) - 4;
                px[0] = static_cast<std::uint8_t>(std::clamp(40 + x / 8 + noise, 0, 255));
                px[1] = static_cast<std::uint8_t>(
                    std::clamp(60 + static_cast<int>(wave * 120) + noise, 0, 255));
                px[2] = static_cast<std::uint8_t>(std::clamp(200 - y / 5 + noise, 0, 255));
                px[3] = 255;
            }
        return p;
    }();
    return picture;
}

// Each iteration runs the PNG step alone and then the tool, back to back, so load that comes
// and goes weighs on both alike. The time is the tool's; png_ms is the PNG step's, and
// over_png_pct the tool's excess over it.
template <class Png, class Tool>
void Paired(benchmark::State& state, Png png, Tool tool) {
    double pngSeconds = 0, toolSeconds = 0;
    for (auto _ : state) {
        auto t0 = steady_clock::now();
        png();
        auto t1 = steady_clock::now();
        if (!tool()) {
            state.SkipWithError("the tool failed");
            return;
        }
        auto t2 = steady_clock::now();
        pngSeconds += duration<double>(t1 - t0).count();
        toolSeconds += duration<double>(t2 - t1).count();
        state.SetIterationTime(duration<double>(t2 - t1).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["png_ms"] = pngSeconds / n * 1e3;
    state.counters["over_png_pct"] = (toolSeconds / pngSeconds - 1) * 100;
}

void BM_TextureToBase64_720(benchmark::State& state) {
    Paired(
        state, [] { benchmark::DoNotOptimize(render::EncodePng(Frame720())); },
        [] {
            auto text = TextureToBase64Tool::Texture2DToBase64(Frame720());
            benchmark::DoNotOptimize(text);
            return text.has_value();
        });
}
BENCHMARK(BM_TextureToBase64_720)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Base64ToTexture_720(benchmark::State& state) {
    const auto png = render::EncodePng(Frame720()).value();
    const std::string text = TextureToBase64Tool::Texture2DToBase64(Frame720()).value();
    Paired(
        state, [&] { benchmark::DoNotOptimize(image::DecodePicture(png)); },
        [&] {
            auto picture = TextureToBase64Tool::Base64ToTexture2D(text);
            benchmark::DoNotOptimize(picture);
            return picture && (*picture)->width == 1280;
        });
}
BENCHMARK(BM_Base64ToTexture_720)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace zarvo::bench
