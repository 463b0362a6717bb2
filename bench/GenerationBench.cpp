// A whole generation of five slides against the loopback stand-ins, the way `zarvo --keywords=`
// runs it: the stand-ins start, the app is composed on curl and the fast-forward clock with the
// remote configuration from the stand-ins, the keywords are typed, make is pressed and the run
// waits for the editor page. Wall time per run and peak resident memory. Goals: under 300 ms and
// under 100 MB.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"

namespace zarvo::bench {
namespace {

void BM_GenerateFiveSlides(benchmark::State& state) {
    QuietLog();
    std::string error;
    const auto actions = ParseActions(
        {"type KeywordsField=solar power", "press MakeButton", "wait MainPage"}, error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto folder = ScratchFolder("gen");
    PeakMemory memory;
    StandInRun run;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);  // every run starts without preferences, like a first
        memory.Begin();
        state.ResumeTiming();

        run = RunWithStandIns(folder, actions);

        state.PauseTiming();
        memory.End();
        state.ResumeTiming();
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    memory.Report(state);
    state.counters["app_s"] = run.appSeconds;  // engine time the run covered, mostly jumped over
    state.counters["records"] = static_cast<double>(run.records);  // the title page and five slides
}
BENCHMARK(BM_GenerateFiveSlides)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace zarvo::bench
