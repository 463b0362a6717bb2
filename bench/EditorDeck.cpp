/*
 * Builds the deck by adding numbered slides one at a time, switches the pages by hand, then runs
 * frames before checking the result. The overloads are layered: one supplies the bench's Tick as
 * the frame step, the next turns a false result into a benchmark error. The picture and prose
 * helpers use fixed formulas, so each run gets the same input.
 */
#include "bench/EditorDeck.h"

#include <cstdint>
#include <iterator>

#include "platform/render/Camera.h"

namespace zarvo::bench {

bool FillEditor(VideoManager& b, int slides, const DeckLook& look,
                const std::function<void()>& frame, int frames) {
    const image::PictureRef picture = look.picture ? look.picture : b.PlaceholderImage;
    for (int k = 1; k <= slides; ++k) {
        const std::string n = std::to_string(k);
        const std::string text = look.description.empty()
                                     ? "Point " + n + ".1\nPoint " + n + ".2\nPoint " + n + ".3\n"
                                     : look.description;
        // Copying needs a picture in the look; the placeholder stays shared even when copyPicture
        // is set.
        const image::PictureRef own = look.copyPicture && look.picture
                                          ? std::make_shared<image::Picture>(*look.picture)
                                          : picture;
        b.AddContent("Slide " + n, text, own, "", nullptr, false);
    }
    if (auto* panel = b.loadingPanel.get()) panel->SetActive(false);
    if (auto* page = b.KeywordsPage.get()) page->SetActive(false);
    if (auto* page = b.MainPage.get()) page->SetActive(true);
    if (auto* bar = b.durationBar.get()) {
        // Positions count from zero, so 200 slides give a range of 0 to 199.
        bar->SetMaxValue(static_cast<float>(slides - 1));
        bar->SetValue(0);
    }
    for (int i = 0; i < frames; ++i) frame();
    // activeInHierarchy also fails when a parent of the page is off, which SetActive on the page
    // alone would not reveal.
    return b.videoContents.size() == static_cast<std::size_t>(slides) &&
           b.SubtitleBoxes.size() == b.videoContents.size() && b.MainPage &&
           b.MainPage->activeInHierarchy();
}

bool FillEditor(BuilderBench& screen, int slides, const DeckLook& look) {
    return FillEditor(screen.builder(), slides, look, [&screen] { screen.Tick(); });
}

bool FillEditorFor(benchmark::State& state, BuilderBench& screen, int slides,
                   const DeckLook& look) {
    if (FillEditor(screen, slides, look)) return true;
    // SkipWithError does not leave the calling function, so the caller must return on false.
    state.SkipWithError("the deck did not fill");
    return false;
}

render::Camera* PageCamera(benchmark::State& state, engine::Engine& engine) {
    auto cameras = render::Camera::EnabledIn(engine);
    if (!cameras.empty()) return cameras.front();
    state.SkipWithError("no camera sees the page");
    return nullptr;
}

image::PictureRef ServicePicture(int side) {
    auto picture = image::MakePicture(side, side);
    const auto s = static_cast<std::uint32_t>(side);
    for (std::size_t i = 0; i < picture->rgba.size(); i += 4) {
        const auto px = static_cast<std::uint32_t>(i / 4);
        // Red follows the column and green the row: with side 1024, column 512 gives 512 * 255 /
        // 1024 = 127. Alpha keeps what MakePicture set.
        picture->rgba[i] = static_cast<std::uint8_t>(px % s * 255 / s);
        picture->rgba[i + 1] = static_cast<std::uint8_t>(px / s * 255 / s);
        picture->rgba[i + 2] = 160;
    }
    return picture;
}

std::string Words(int count) {
    static const char* const kWords[] = {"solar",    "panels", "turn",    "sunlight", "into",
                                         "electric", "power",  "without", "noise",    "and",
                                         "their",    "cost",   "has",     "fallen",   "every",
                                         "year",     "across", "the",     "last",     "decade"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        // A full stop falls after every twelfth word, so "cost" is followed by ". has".
        if (i) text += (i % 12 == 0) ? ". " : " ";
        // The list wraps after 20 words; 200 words repeat it ten times.
        text += kWords[i % std::size(kWords)];
    }
    return text + ".";
}

}  // namespace zarvo::bench
