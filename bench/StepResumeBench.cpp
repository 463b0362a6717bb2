// Resuming timed steps: N steps each awaiting the next frame in a loop, all resumed in one frame.
// Goal: under 1 µs a step. The /0 run is the frame of an empty engine, the cost the steps add to.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace zarvo::bench {
namespace {

struct StepOwner : engine::Behaviour<StepOwner> {};

// A free function, not a lambda: its frame holds copies of its arguments and nothing dangles.
engine::Routine EveryFrame(std::uint64_t* resumed) {
    for (;;) {
        co_await engine::NextFrame{};
        ++*resumed;
    }
}

void PerStepCounters(benchmark::State& state, std::int64_t steps) {
    state.SetItemsProcessed(state.iterations() * steps);
    if (steps > 0)
        state.counters["per_step"] =
            benchmark::Counter(static_cast<double>(state.iterations() * steps),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ResumeStepsInFrame(benchmark::State& state) {
    QuietLog();
    const auto steps = state.range(0);
    engine::ManualClock clock;
    engine::Engine engine(clock);
    auto& owner = engine.CreateRoot("Steps").AddComponent<StepOwner>();
    std::uint64_t resumed = 0;
    for (std::int64_t i = 0; i < steps; ++i) owner.StartCoroutine(EveryFrame(&resumed));
    engine.Frame();
    resumed = 0;
    for (auto _ : state) {
        clock.Advance(engine::kTicksPerSecond / 60);
        engine.Frame();
    }
    if (resumed != static_cast<std::uint64_t>(state.iterations() * steps))
        state.SkipWithError("not every step resumed once a frame");
    PerStepCounters(state, steps);
}
BENCHMARK(BM_ResumeStepsInFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The scheduler's step phase alone, without the rest of the frame.
void BM_SchedulerResumeReady(benchmark::State& state) {
    QuietLog();
    const auto steps = state.range(0);
    engine::ManualClock clock;
    engine::Scheduler scheduler(clock);
    static const int owner = 0;
    std::uint64_t resumed = 0;
    for (std::int64_t i = 0; i < steps; ++i) scheduler.Start(&owner, EveryFrame(&resumed));
    std::uint64_t frame = 0;
    for (auto _ : state) {
        scheduler.BeginFrame(clock.Now(), ++frame);
        scheduler.ResumeReady();
    }
    if (resumed != static_cast<std::uint64_t>(state.iterations() * steps))
        state.SkipWithError("not every step resumed once a frame");
    PerStepCounters(state, steps);
}
BENCHMARK(BM_SchedulerResumeReady)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvo::bench
