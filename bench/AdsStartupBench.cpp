// What the consent step and the three full-screen loads cost the frame loop at start.
//   BM_AdsStartupFrames/ads:A  the builder's screen from its load until the three ads are in
//                              (A=1: consent not required, the SDK starts and loads; A=0: the
//                              consent update fails, so nothing follows). Frames run back to
//                              back; each is timed. Goal: no frame over 4 ms because of the ads.
//   BM_AdsLoadReport/...       one load report taken in the frame loop (the hand-over drained):
//                              the log line and the field; the app-open one with its validity
//                              step, which adopts a stored end or stores a new one at once.
//                              Goal: under 10 µs each.
//   BM_AdsStartupCompletion    the three loads the start-up completion begins in the frame loop.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "Scripts/Managers/AdsManager.h"
#include "bench/BenchSupport.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LocalTime.h"
#include "platform/prefs/LocalPreferences.h"

namespace zarvo {

// The manager's private loads, which the system runs once per run.
struct AdsManagerTestAccess {
    static void LoadInterstitialAd(AdsManager& m) { m.LoadInterstitialAd(); }
    static void LoadRewardedAd(AdsManager& m) { m.LoadRewardedAd(); }
    static void LoadAppOpenAd(AdsManager& m) { m.LoadAppOpenAd(); }
};

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Access = AdsManagerTestAccess;

ads::StandInScript Instant() {
    ads::StandInScript s;
    s.reportDelayMs = 0;
    s.interstitial.delayMs = s.rewarded.delayMs = s.appOpen.delayMs = 0;
    return s;
}

fs::path Scratch(const char* name) {
    const fs::path folder =
        fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    return folder;
}

void BM_AdsStartupFrames(benchmark::State& state) {
    QuietLog();
    const bool withAds = state.range(0) == 1;
    const fs::path folder = Scratch("zarvo-bench-ads");
    double worst = 0, worstAfterFirst = 0;
    long over4 = 0, frames = 0, runs = 0;
    for (auto _ : state) {
        engine::ManualClock clock;
        auto settings = SilentSettings(folder);
        settings.preferencesFile = (folder / "preferences.json").string();
        fs::remove(settings.preferencesFile);
        auto app =
            std::make_unique<app::AppRuntime>(clock, settings, std::make_unique<SilentTransport>());
        auto script = Instant();
        script.consentStatus = ads::ConsentStatus::NotRequired;
        if (!withAds) script.updateError = ads::AdError{2, "offline"};
        app->ads().SetScript(script);
        app->LoadBuilderScreen();
        auto done = [&] {
            AdsManager* m = AdsManager::Instance.get();
            if (!withAds) return app->ads().counts().consentUpdates == 1 && !app->ads().Busy();
            return m && m->_interstitialAd && m->_rewardedAd && m->_appOpenAd;
        };
        double total = 0;
        int frame = 0;
        for (; frame < 100000 && !(frame > 10 && done()); ++frame) {
            clock.Advance(engine::kTicksPerSecond / 60);
            const auto t0 = Clock::now();
            app->engine().Frame();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            total += ms;
            worst = std::max(worst, ms);
            if (frame > 0) worstAfterFirst = std::max(worstAfterFirst, ms);
            over4 += ms > 4;
        }
        if (!done()) {
            state.SkipWithError("the ads did not load");
            break;
        }
        frames += frame;
        ++runs;
        state.SetIterationTime(total / 1000);
        app.reset();
    }
    fs::remove_all(folder);
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_after_first_ms"] = worstAfterFirst;
    state.counters["frames_over_4ms"] = static_cast<double>(over4);
    state.counters["frames_per_run"] = runs ? static_cast<double>(frames) / runs : 0;
}
BENCHMARK(BM_AdsStartupFrames)
    ->ArgName("ads")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// An engine with the manager and an SDK that answers at once; nothing else.
struct AdsBench {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    config::Settings settings;
    fs::path folder = Scratch("zarvo-bench-ads-report");
    prefs::LocalPreferences prefs{(folder / "preferences.json").string()};
    std::unique_ptr<ads::AdsSdk> sdk;
    AdsManager* manager = nullptr;

    AdsBench() {
        QuietLog();
        clock.calendarAtZero = engine::SystemCalendarMicros();
        sdk = std::make_unique<ads::AdsSdk>(engine, Instant());  // the form waits: no start
        engine.facilities().settings = &settings;
        engine.facilities().prefs = &prefs;
        engine.facilities().ads = sdk.get();
        engine.LoadScreen([this](engine::Engine& e) {
            manager = &e.CreateRoot("Ads").AddComponent<AdsManager>();
        });
        engine.Frame();
        sdk->Flush();
        engine.Frame();
    }
    ~AdsBench() {
        sdk->Flush();
        sdk.reset();
        engine.DestroyAll();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// kind: 0 interstitial, 1 rewarded, 2 app-open adopting a stored end, 3 app-open storing a new one.
void BM_AdsLoadReport(benchmark::State& state) {
    AdsBench b;
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (kind == 2)
            b.prefs.SetString("ExpireTime", engine::FormatLocalDateTime(
                                                engine::CalendarNow(b.clock) + 3600'000'000LL));
        if (kind == 3) b.prefs.SetString("ExpireTime", "");
        if (kind == 0) Access::LoadInterstitialAd(*b.manager);
        if (kind == 1) Access::LoadRewardedAd(*b.manager);
        if (kind >= 2) Access::LoadAppOpenAd(*b.manager);
        b.sdk->Flush();  // the report waits in the hand-over now
        const auto t0 = Clock::now();
        b.engine.handOver().Drain();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    const bool held = kind == 0   ? b.manager->_interstitialAd != nullptr
                      : kind == 1 ? b.manager->_rewardedAd != nullptr
                                  : b.manager->_appOpenAd != nullptr;
    if (!held) state.SkipWithError("the report did not reach the manager");
}
BENCHMARK(BM_AdsLoadReport)
    ->ArgName("kind")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_AdsStartupCompletion(benchmark::State& state) {
    AdsBench b;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Access::LoadInterstitialAd(*b.manager);
        Access::LoadRewardedAd(*b.manager);
        Access::LoadAppOpenAd(*b.manager);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        b.sdk->Flush();
        b.engine.handOver().Drain();
    }
}
BENCHMARK(BM_AdsStartupCompletion)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
}  // namespace zarvo
