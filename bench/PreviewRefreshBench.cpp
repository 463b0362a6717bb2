// The page preview's frame refresh with a long deck: the editor page shown, as at the end of a
// generation, with N records and N edit boxes, and nothing changing. Goal: under 20 µs a frame
// at 200 slides. Measured as the whole frame and as VideoManager::Update alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/EditorDeck.h"
#include "platform/engine/Object.h"
#include "platform/image/Picture.h"
#include "platform/ui/LayoutSystem.h"

namespace zarvo::bench {
namespace {

// N slides of three short points sharing one small picture (their pixels do not matter), the
// editor page shown on the first one.
bool FillDeck(benchmark::State& state, BuilderBench& screen) {
    return FillEditorFor(state, screen, static_cast<int>(state.range(0)),
                         {image::MakePicture(64, 36, 0x3366CCFF), ""});
}

// What the measured frames did besides the refresh: whole layout passes the Layout phase ran,
// and layouts forced on demand, each per frame.
struct LayoutCount {
    explicit LayoutCount(const ui::LayoutSystem& layout)
        : framePasses(layout.framePassCount()), forced(layout.passCount()) {}
    int framePasses;
    int forced;
    std::uint64_t structure = engine::Object::StructureVersion();
};

void DeckCounters(benchmark::State& state, BuilderBench& screen, const LayoutCount& before) {
    const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["slides"] = static_cast<double>(screen.builder().videoContents.size());
    state.counters["components"] = static_cast<double>(screen.engine().componentCount());
    state.counters["layout_passes"] =
        (screen.app->layout().framePassCount() - before.framePasses) / frames;
    state.counters["forced_layouts"] = (screen.app->layout().passCount() - before.forced) / frames;
    // Activity or order changed while nothing should have: the refresh is not settled.
    state.counters["structure_changes"] =
        static_cast<double>(engine::Object::StructureVersion() - before.structure);
}

void BM_PreviewFrame(benchmark::State& state) {
    BuilderBench screen;
    if (!FillDeck(state, screen)) return;
    const auto steps = screen.engine().scheduler().Count();
    const LayoutCount before(screen.app->layout());
    for (auto _ : state) {
        screen.clock.Advance(engine::kTicksPerSecond / 60);
        screen.engine().Frame();
    }
    if (screen.engine().scheduler().Count() != steps || screen.web->started != 0)
        state.SkipWithError("something happened during the frames");
    DeckCounters(state, screen, before);
}
BENCHMARK(BM_PreviewFrame)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PreviewUpdateOnly(benchmark::State& state) {
    BuilderBench screen;
    if (!FillDeck(state, screen)) return;
    VideoManager& builder = screen.builder();
    const LayoutCount before(screen.app->layout());
    for (auto _ : state) builder.Update();
    DeckCounters(state, screen, before);
}
BENCHMARK(BM_PreviewUpdateOnly)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

// One whole layout pass over the screen with the deck, what a frame pays whenever the layout is
// due.
void BM_PreviewLayoutPass(benchmark::State& state) {
    BuilderBench screen;
    if (!FillDeck(state, screen)) return;
    const LayoutCount before(screen.app->layout());
    for (auto _ : state) screen.app->layout().ForceUpdateCanvases();
    DeckCounters(state, screen, before);
}
BENCHMARK(BM_PreviewLayoutPass)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvo::bench
