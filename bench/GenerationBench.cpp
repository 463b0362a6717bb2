// A whole generation of five slides against the loopback stand-ins, the way `zarvo --keywords=`
// runs it: the stand-ins start, the app is composed on curl and the fast-forward clock with the
// remote configuration from the stand-ins, the keywords are typed, make is pressed and the run
// waits for the editor page. Wall time per run and peak resident memory. Goals: under 300 ms and
// under 100 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AppRuntime.h"
#include "app/HeadlessHost.h"
#include "bench/BenchSupport.h"
#include "platform/http/CurlTransport.h"
#include "services/StandInServer.h"

namespace zarvo::bench {
namespace {

struct RunOutcome {
    std::string error;
    double appSeconds = 0;
    std::size_t records = 0;
};

RunOutcome GenerateOnce(const std::filesystem::path& dataFolder,
                        const std::vector<app::Action>& actions) {
    services::StandInServer standIns(services::StandInServer::Options{});
    if (!standIns.Start()) return {"the stand-ins could not start on 127.0.0.1"};
    config::Settings settings;
    settings.languageModelBaseUrl = standIns.baseUrl();
    settings.textToImageBaseUrl = standIns.baseUrl();
    settings.remoteConfigSource = standIns.baseUrl() + "/remote-config";
    settings.connectivitySites = standIns.baseUrl() + std::string(services::kConnectivityPath);
    settings.dataFolder = dataFolder.string();

    engine::FastForwardClock clock;
    app::AppRuntime runtime(clock, settings, std::make_unique<http::CurlTransport>());
    runtime.LoadBuilderScreen();
    app::HeadlessHost host(runtime, clock);
    RunOutcome outcome;
    outcome.error = host.Run(actions);
    outcome.appSeconds = runtime.engine().timeSeconds();
    if (auto* builder = VideoManager::Instance.get())
        outcome.records = builder->videoContents.size();
    return outcome;
}

void BM_GenerateFiveSlides(benchmark::State& state) {
    QuietLog();
    const auto folder =
        std::filesystem::temp_directory_path() / ("zarvo-bench-gen-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(std::random_device{}()));
    std::vector<app::Action> actions;
    for (const char* line :
         {"type KeywordsField=solar power", "press MakeButton", "wait MainPage"}) {
        app::Action action;
        if (auto error = app::ParseAction(line, action); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        actions.push_back(action);
    }

    long peakKb = 0, growthKb = 0;
    double appSeconds = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(
            folder);  // every run starts without preferences, like a first run
        ResetPeakMemory();
        const long baseKb = StatusKb("VmRSS");
        state.ResumeTiming();

        const RunOutcome outcome = GenerateOnce(folder, actions);

        state.PauseTiming();
        const long hwmKb = StatusKb("VmHWM");
        peakKb = std::max(peakKb, hwmKb);
        growthKb = std::max(growthKb, hwmKb - baseKb);
        appSeconds = outcome.appSeconds;
        records = outcome.records;
        state.ResumeTiming();
        if (!outcome.error.empty()) {
            state.SkipWithError(outcome.error.c_str());
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["growth_MB"] = static_cast<double>(growthKb) / 1024.0;
    state.counters["app_s"] = appSeconds;  // engine time the run covered, mostly jumped over
    state.counters["records"] = static_cast<double>(records);  // the title page and the five slides
}
BENCHMARK(BM_GenerateFiveSlides)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace zarvo::bench
