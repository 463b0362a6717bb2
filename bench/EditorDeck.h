// A deck put straight into the editor, the way a generation leaves it, for the benchmarks of the
// editor page: N records and N edit boxes, the editor page shown on the first slide.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "Scripts/Managers/VideoManager.h"
#include "bench/BenchSupport.h"
#include "platform/image/Picture.h"

namespace zarvo::render {
class Camera;
}

namespace zarvo::bench {

struct DeckLook {
    image::PictureRef picture;  // shared by every slide; none: the placeholder
    std::string description;    // every slide's text; empty: three short points
    bool copyPicture = false;   // each slide gets a picture of its own, as a generated deck has
};

// Adds `slides` slides through VideoManager::AddContent, shows the editor page on the first one
// and runs `frames` frames so the scroll-downs the additions started end. True when the deck and
// the boxes are paired and the editor is shown.
bool FillEditor(VideoManager& builder, int slides, const DeckLook& look,
                const std::function<void()>& frame, int frames = 10);
bool FillEditor(BuilderBench& screen, int slides, const DeckLook& look = {});
// The same for a benchmark: false, with the benchmark stopped with an error, when it did not fill.
bool FillEditorFor(benchmark::State& state, BuilderBench& screen, int slides,
                   const DeckLook& look = {});

// The camera that paints the page preview; none, with the benchmark stopped with an error, when
// no camera is on.
render::Camera* PageCamera(benchmark::State& state, engine::Engine& engine);

// A square picture with some variation: 1024 on a side is what the picture service sends when no
// size is asked for, 512 what the offline stand-in sends.
image::PictureRef ServicePicture(int side = 1024);

// `count` words of plain prose, the length a model writes for "around 200 words" a slide.
std::string Words(int count);

}  // namespace zarvo::bench
