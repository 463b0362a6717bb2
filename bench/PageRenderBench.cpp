// Drawing and refreshing the editor: the page preview painted at 1280x720, a frame of the editor
// with nothing changed, and the frame after one typed character.
//   BM_RenderPagePreview    the page camera's Render after Invalidate: a title, 200 words and a
//                           square picture: 1024 on a side (the picture service's default size)
//                           and 512 (the offline stand-in's).
//                           Goal: under 10 ms.
//   BM_IdleEditorFrame/6    engine.Frame with the editor shown on a six-slide deck, nothing
//                           changing; the cameras must not paint. Goal: under 100 µs.
//   BM_TypedCharacterFrame/50  a character typed into a slide's text through the event system,
//                           then the frame that applies it, with 50 slides. Goal: under 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "Scripts/Vars.h"
#include "bench/EditorDeck.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"

namespace zarvo::bench {
namespace {

DeckLook FullSlides(int pictureSide = 1024) {
    return {ServicePicture(pictureSide), Words(200)};
}

int RenderCount(BuilderBench& screen) {
    int n = 0;
    for (render::Camera* c : render::Camera::EnabledIn(screen.engine())) n += c->renderCount();
    return n;
}

void BM_RenderPagePreview(benchmark::State& state) {
    BuilderBench screen;
    if (!FillEditorFor(state, screen, 2, FullSlides(static_cast<int>(state.range(0))))) return;
    render::Camera* camera = PageCamera(state, screen.engine());
    if (!camera) return;
    const int before = camera->renderCount();
    for (auto _ : state) {
        camera->Invalidate();
        camera->Render();
    }
    const auto& surface = camera->surface();
    if (camera->renderCount() - before != static_cast<int>(state.iterations()) ||
        surface.width() != 1280 || surface.height() != 720 ||
        screen.builder().PageDescription->text().size() < 1000)
        state.SkipWithError("the page was not painted whole at 1280x720 with its text");
    state.counters["width"] = surface.width();
    state.counters["height"] = surface.height();
}
BENCHMARK(BM_RenderPagePreview)
    ->ArgName("picture_side")
    ->Arg(1024)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond);

void BM_IdleEditorFrame(benchmark::State& state) {
    BuilderBench screen;
    const bool ownPictures = state.range(1) != 0;
    if (!FillEditorFor(state, screen, static_cast<int>(state.range(0)),
                       ownPictures ? FullSlides() : DeckLook{}))
        return;
    screen.Ticks(300);  // the notifications and fades of the additions run out
    const auto steps = screen.engine().scheduler().Count();
    const int rendersBefore = RenderCount(screen);
    const int passesBefore = screen.app->layout().framePassCount();
    const auto structure = engine::Object::StructureVersion();
    for (auto _ : state) {
        screen.clock.Advance(engine::kTicksPerSecond / 60);
        screen.engine().Frame();
    }
    const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
    const int renders = RenderCount(screen) - rendersBefore;
    state.counters["renders"] = renders;  // paints during the measured frames: 0 when idle
    state.counters["layout_passes"] =
        (screen.app->layout().framePassCount() - passesBefore) / frames;
    state.counters["components"] = static_cast<double>(screen.engine().componentCount());
    state.counters["structure_changes_per_frame"] =
        static_cast<double>(engine::Object::StructureVersion() - structure) / frames;
    if (screen.engine().scheduler().Count() != steps || screen.web->started != 0)
        state.SkipWithError("something happened during the idle frames");
}
BENCHMARK(BM_IdleEditorFrame)
    ->ArgNames({"slides", "own_pictures"})
    ->Args({6, 1})
    ->Args({6, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_TypedCharacterFrame(benchmark::State& state) {
    BuilderBench screen;
    if (!FillEditorFor(state, screen, static_cast<int>(state.range(0)), FullSlides())) return;
    ui::EventSystem events;  // after the screen, so it goes before the engine
    events.Install(screen.engine());
    events.SetScreenRoots({"Canvas", "TransitionMenu"});
    // The text of the slide the preview shows.
    auto* vars = screen.builder().SubtitleBox->parent()->GetChild(1)->GetComponent<Vars>();
    ui::InputField* field = vars ? vars->DescriptionField.get() : nullptr;
    if (!field) {
        state.SkipWithError("no text field in the first box");
        return;
    }
    events.Focus(field);
    screen.Ticks(300);
    const std::string original = field->text();
    const int rendersBefore = RenderCount(screen);
    const int passesBefore = screen.app->layout().framePassCount();
    const auto structure = engine::Object::StructureVersion();
    bool typed = true;
    for (auto _ : state) {
        events.TextInput("x");
        screen.Tick();
        state.PauseTiming();
        typed = typed && field->text() == original + "x";
        events.KeyDown(ui::Key::Backspace);  // back to where it was, so every round types the same
        screen.Tick();
        state.ResumeTiming();
    }
    if (!typed || events.focused() != field)
        state.SkipWithError("the character did not reach the field");
    const double frames = 2 * std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["renders_per_frame"] = (RenderCount(screen) - rendersBefore) / frames;
    state.counters["layout_passes_per_frame"] =
        (screen.app->layout().framePassCount() - passesBefore) / frames;
    state.counters["structure_changes_per_frame"] =
        static_cast<double>(engine::Object::StructureVersion() - structure) / frames;
    state.counters["components"] = static_cast<double>(screen.engine().componentCount());
}
BENCHMARK(BM_TypedCharacterFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvo::bench
