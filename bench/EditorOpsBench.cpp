// The slide editor's operations on a long deck of 200 slides in the editor: copying the boxes'
// texts into the deck (UpdateSubtitles, which every finished edit runs) and moving a box down and
// back up, each with the notification it opens. Goals: under 100 µs, and under 50 µs a move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Scripts/Vars.h"
#include "bench/EditorDeck.h"
#include "platform/render/Camera.h"

namespace zarvo::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void BM_UpdateSubtitles(benchmark::State& state) {
    BuilderBench screen;
    const int slides = static_cast<int>(state.range(0));
    if (!FillEditorFor(state, screen, slides, {ServicePicture(512), ""})) return;
    VideoManager& builder = screen.builder();
    // Each box's text differs from its record, so every copy is real work.
    engine::Object* list = builder.SubtitleBox->parent();
    for (int k = 1; k < list->childCount(); ++k)
        if (auto* vars = list->GetChild(k)->GetComponent<Vars>())
            vars->DescriptionField->SetText("Edited text of box " + std::to_string(k));
    for (auto _ : state) {
        builder.UpdateSubtitles();
        benchmark::DoNotOptimize(builder.videoContents.data());
    }
    if (builder.videoContents.back().Description != "Edited text of box " + std::to_string(slides))
        state.SkipWithError("the texts were not copied into the deck");
    state.counters["slides"] = slides;
}
BENCHMARK(BM_UpdateSubtitles)->Arg(200)->Unit(benchmark::kMicrosecond);

// A box in the middle moved down, then back up. Between rounds the notification runs out and
// hides, so the first move opens it from closed (fade and timer started) and the second finds it
// showing (texts only), as with a person's moves a few seconds apart. The frame after the two
// moves is reported beside the figure, not in it.
void BM_MoveDownThenUp(benchmark::State& state) {
    BuilderBench screen;
    const int slides = static_cast<int>(state.range(0));
    if (!FillEditorFor(state, screen, slides, {ServicePicture(512), ""})) return;
    VideoManager& builder = screen.builder();
    engine::Object* list = builder.SubtitleBox->parent();
    engine::Object* box = list->GetChild(slides / 2);
    auto cameras = render::Camera::EnabledIn(screen.engine());
    const int rendersBefore = cameras.empty() ? 0 : cameras.front()->renderCount();
    double downUs = 0, upUs = 0, frameUs = 0;
    bool opened = true;
    for (auto _ : state) {
        screen.Tick(4.0);  // the last round's notification times out and fades
        screen.Tick(1.0);
        const int index = box->GetSiblingIndex();
        const bool wasShown = screen.Shown("Notification");
        const auto t0 = Clock::now();
        builder.MoveContentToDown(box);
        const auto t1 = Clock::now();
        builder.MoveContentToUp(box);
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        downUs += Micros(t1 - t0);
        upUs += Micros(t2 - t1);
        const auto f0 = Clock::now();
        screen.Tick();  // lays the list out again and starts the notification's fade
        frameUs += Micros(Clock::now() - f0);
        opened =
            opened && !wasShown && screen.Shown("Notification") && box->GetSiblingIndex() == index;
    }
    if (!opened)
        state.SkipWithError(
            "a move did not go and come back, or the notification did not open from closed");
    const double rounds = static_cast<double>(state.iterations());
    state.counters["down_us"] = downUs / rounds;
    state.counters["up_us"] = upUs / rounds;
    state.counters["next_frame_us"] =
        frameUs / rounds;  // not in the time: the frame after the moves
    // Paints of the page preview a round, though the page shows the same slide throughout.
    state.counters["page_renders_per_round"] =
        cameras.empty() ? 0 : (cameras.front()->renderCount() - rendersBefore) / rounds;
    state.counters["slides"] = slides;
}
BENCHMARK(BM_MoveDownThenUp)
    ->Arg(200)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvo::bench
