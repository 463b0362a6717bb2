// One frame of the builder's screen with the keyword page shown and nothing under way: the cost
// every frame pays before anything happens. Goal: under 50 µs.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

namespace zarvo::bench {
namespace {

void BM_IdleBuilderFrame(benchmark::State& state) {
    BuilderBench screen;
    if (!screen.Shown("KeywordsPage")) {
        state.SkipWithError("the keyword page is not shown after start-up");
        return;
    }
    // A window that opens at start is still fading in (a quarter of a second of frame-by-frame
    // steps): those frames are not idle. Once it is open nothing is due (the connectivity watch is
    // among the device services the bench leaves out), so each measured frame is a true idle one.
    for (int i = 0; i < 600 && screen.engine().scheduler().HasFrameWaits(); ++i) screen.Tick();
    if (screen.engine().scheduler().HasFrameWaits()) {
        state.SkipWithError("the screen did not settle after start-up");
        return;
    }
    const auto stepsBefore = screen.engine().scheduler().Count();
    for (auto _ : state) {
        screen.clock.Advance(engine::kTicksPerSecond / 60);
        screen.engine().Frame();
    }
    // Idle means idle: no step started or ended, no request went out.
    if (screen.engine().scheduler().Count() != stepsBefore || screen.web->started != 0)
        state.SkipWithError("something happened during the idle frames");
    state.counters["components"] = static_cast<double>(screen.engine().componentCount());
    state.counters["steps"] = static_cast<double>(stepsBefore);
}
BENCHMARK(BM_IdleBuilderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvo::bench
