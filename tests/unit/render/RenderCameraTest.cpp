#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/image/Picture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPass.h"
#include "platform/ui/Enable.h"
#include "platform/ui/RawImage.h"
#include "tests/unit/render/PageReplica.h"
#include "tests/unit/render/RenderFixture.h"

namespace zarvo::render {
namespace {

using namespace test;

struct RenderCamera : RenderFixture {
    PageReplica page = PageReplica::Build(engine);
    engine::Object& cameras = engine.CreateRoot("Cameras");
    RenderPass renderPass{engine};
    RenderCamera() {
        engine.facilities().render = &renderPass;
        page.ShowSlide("Solar energy", "Panels turn sunlight into electricity.",
                       image::MakePicture(4, 3, 0x2040C0FF), true);
    }
    Camera& PageCamera() {
        auto& camera = cameras.AddComponent<Camera>();
        camera.target = page.canvas;
        return camera;
    }
    // The output is kept in the renderer's layout: premultiplied B, G, R, A.
    Rgba8 OutputPixel(const Camera& camera, int x, int y) {
        const image::Picture& p = *camera.output();
        EXPECT_EQ(p.layout, image::PixelLayout::PremultipliedBgra);
        std::uint32_t word = 0;
        std::memcpy(
            &word,
            &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + x) * 4], 4);
        return Unpremultiply(word);
    }
};

TEST_F(RenderCamera, RendersThePageIntoOneLastingPictureOnlyWhenSomethingChanged) {
    Camera& camera = PageCamera();
    const image::Picture* output = camera.output().get();
    Tick(0.1);
    ASSERT_EQ(camera.renderCount(), 1);
    EXPECT_EQ(output->width, 1280);
    EXPECT_EQ(output->height, 720);
    EXPECT_EQ(OutputPixel(camera, 936, 432), (Rgba8{0x20, 0x40, 0xC0, 0xFF})) << "the picture";
    EXPECT_EQ(OutputPixel(camera, 5, 5), kWhitePixel);

    for (int i = 0; i < 3; ++i) Tick(0.1);
    EXPECT_EQ(camera.renderCount(), 1) << "nothing changed: nothing painted";
    page.row->reverseArrangement = false;  // the same value again
    Tick(0.1);
    EXPECT_EQ(camera.renderCount(), 1);

    const std::vector<std::uint8_t> before = output->rgba;
    page.description->SetText("Wind turns turbines.");
    Tick(0.1);
    EXPECT_EQ(camera.renderCount(), 2);
    EXPECT_EQ(camera.output().get(), output) << "the same picture, rewritten";
    EXPECT_NE(output->rgba, before);

    page.holder->SetActive(false);  // a change of structure alone
    Tick(0.1);
    EXPECT_EQ(camera.renderCount(), 3);
}

// A page camera repaints for changes of its own tree's structure only: another window opening,
// closing or filling up elsewhere on the screen leaves the page as it was.
TEST_F(RenderCamera, RepaintsForStructureChangesInItsOwnTreeOnly) {
    Camera& camera = PageCamera();
    engine::Object& elsewhere = Root(320, 180);
    Tick(0.1);
    ASSERT_EQ(camera.renderCount(), 1);

    struct Change {
        const char* what;
        std::function<void()> make;
        bool repaints;
    };
    engine::Object* added = nullptr;
    const Change changes[] = {
        {"a box added elsewhere",
         [&] {
             added = &Box(elsewhere, {0, 0, 10, 10});
         },
         false},
        {"a box elsewhere switched off", [&] { added->SetActive(false); }, false},
        {"a box elsewhere removed", [&] { engine.Destroy(*added); }, false},
        {"another root added", [&] { Root(10, 10); }, false},
        {"a filled box added to the page",
         [&] {
             Fill(*page.canvas, {0, 0, 40, 40}, kBlack);
         },
         true},
        {"the page's boxes reordered",
         [&] { page.canvas->GetChild(page.canvas->childCount() - 1)->SetSiblingIndex(0); }, true},
        {"a box removed from the page", [&] { engine.Destroy(*page.canvas->GetChild(0)); }, true},
    };
    int expected = 1;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        Tick(0.1);
        expected += change.repaints ? 1 : 0;
        EXPECT_EQ(camera.renderCount(), expected);
    }
}

// The editor's preview: a RawImage on another root shows the page camera's picture, and that
// root's camera repaints when, and only when, the page did.
TEST_F(RenderCamera, AScreenShowingTheOutputRepaintsWhenThePageDoes) {
    Camera& pageCamera = PageCamera();
    engine::Object& screen = Root(320, 180);
    engine::Object& preview = Box(screen, {0, 0, 320, 180}, "preview");
    preview.AddComponent<ui::RawImage>().SetTexture(pageCamera.output());
    auto& screenCamera = cameras.AddComponent<Camera>();
    screenCamera.target = &screen;
    screenCamera.depth = 1;

    Tick(0.1);
    Tick(0.1);
    EXPECT_EQ(pageCamera.renderCount(), 1);
    EXPECT_EQ(screenCamera.renderCount(), 1);
    EXPECT_EQ(screenCamera.surface().Pixel(234, 108), (Rgba8{0x20, 0x40, 0xC0, 0xFF}))
        << "the page, scaled down";

    page.title->color = ui::Colour{1, 0, 0, 1};
    Tick(0.1);
    EXPECT_EQ(pageCamera.renderCount(), 2);
    EXPECT_EQ(screenCamera.renderCount(), 2) << "in the same frame, after the page";

    ui::SetEnabled(pageCamera, false);
    page.title->SetText("Changed while nobody renders the page");
    Tick(0.1);
    EXPECT_EQ(pageCamera.renderCount(), 2);
    EXPECT_EQ(screenCamera.renderCount(), 2);
}

TEST_F(RenderCamera, APictureNobodySeesWaitsUntilItsViewerIsShown) {
    Camera& camera = PageCamera();
    engine::Object& screen = Root(320, 180);
    engine::Object& preview = Box(screen, {0, 0, 320, 180}, "preview");
    preview.AddComponent<ui::RawImage>().SetTexture(camera.output());
    camera.shownBy = &preview;
    screen.SetActive(false);

    Tick(0.1);
    EXPECT_EQ(camera.renderCount(), 0) << "hidden: the pass leaves it";
    EXPECT_TRUE(camera.Render()) << "asked for itself, it paints";
    page.description->SetText("Wind turns turbines.");
    Tick(0.1);
    EXPECT_EQ(camera.renderCount(), 1);

    screen.SetActive(true);
    Tick(0.1);
    EXPECT_EQ(camera.renderCount(), 2) << "shown: painted in the frame it appears";
    EXPECT_EQ(OutputPixel(camera, 936, 432), (Rgba8{0x20, 0x40, 0xC0, 0xFF}));
}

}  // namespace
}  // namespace zarvo::render
