// The built program driven through the slide editor the way a person edits a generated deck:
// a slide added and typed into, moved, given a picked picture and a transition, another slide
// removed, then the page preview of the edited slide saved and looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/Picture.h"
#include "platform/render/PngWriter.h"
#include "tests/integration/e2e/ProgramRun.h"
#include "tests/support/StbImageRead.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The slide titles the program printed at its end ("  3. Challenges"), in order, title page first.
std::vector<std::string> PrintedTitles(const std::string& output) {
    std::vector<std::string> titles;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Presentation \"")) {
            titles.push_back(line.substr(14, line.rfind('"') - 14));
            continue;
        }
        const auto dot = line.find(". ");
        if (line.starts_with("  ") && dot != std::string::npos)
            titles.push_back(line.substr(dot + 2));
    }
    return titles;
}

struct Decoded {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgb{nullptr, &stbi_image_free};

    // Pixels whose every channel is within `tolerance` of the colour.
    long CountNear(int r, int g, int b, int tolerance) const {
        long n = 0;
        const unsigned char* p = rgb.get();
        for (long i = 0; i < static_cast<long>(width) * height; ++i, p += 3)
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance)
                ++n;
        return n;
    }
};

Decoded DecodePng(const fs::path& file) {
    Decoded d;
    int channels = 0;
    d.rgb.reset(stbi_load(file.c_str(), &d.width, &d.height, &channels, 3));
    return d;
}

class EditorRunTest : public ProgramTest {
  protected:
    ScratchHome scratch{"zarvo-editor-e2e"};
};

TEST_F(EditorRunTest, EditedSlideShowsItsTypedTitleAndPickedPictureInThePreview) {
    // A flat colour no generated picture or part of the page has, 16:9 like a photo.
    const fs::path picked = scratch.path() / "picked.png";
    ASSERT_TRUE(
        zarvo::render::WritePng(*zarvo::image::MakePicture(320, 180, 0xFF00FFFF), picked.string()));
    const fs::path preview = scratch.path() / "edited.png";

    // The deck the keywords make, unedited, to tell what the edits changed.
    const RunResult plain = RunInFreshHome({"--headless", "--keywords=Solar energy"}, 30s);
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    const std::vector<std::string> generated = PrintedTitles(plain.out);
    ASSERT_EQ(generated.size(), 6u) << plain.out;  // the title page and five slides: boxes 1 to 6

    // Its standard output is the deck as it ended.
    const RunResult run = RunInFreshHome(
        {
            "--headless",
            "--keywords=Solar energy",
            "--do=press AddSlideButton",  // box 7
            "--do=type BoxList/7/TitleField=My own slide",
            "--do=type BoxList/7/DescriptionField=Typed by the test",
            "--do=press BoxList/7/MoveUpButton",  // now box 6
            "--do=press BoxList/6/PickPictureButton",
            "--do=pick " + picked.string(),
            "--do=press BoxList/6/TransitionButton",
            "--do=press TransitionFade",
            "--do=press BoxList/2/RemoveButton",  // the first content slide goes; the edited one is
                                                  // slide 4
            "--do=press NextButton",
            "--do=press NextButton",
            "--do=press NextButton",
            "--do=press NextButton",
            "--do=preview " + preview.string(),
        },
        30s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // The deck's order after the edits: the first content slide removed, the new one moved above
    // the last.
    const std::vector<std::string> expected{generated[0], generated[2],   generated[3],
                                            generated[4], "My own slide", generated[5]};
    EXPECT_EQ(PrintedTitles(run.out), expected) << run.out;

    const Decoded page = DecodePng(preview);
    ASSERT_NE(page.rgb, nullptr) << "the preview is no PNG: " << stbi_failure_reason();
    ASSERT_EQ(page.width, 1280);
    ASSERT_EQ(page.height, 720);
    const long pixels = static_cast<long>(page.width) * page.height;
    // The picked picture fills the page's picture frame, about a quarter of the page.
    const long magenta = page.CountNear(255, 0, 255, 8);
    EXPECT_GT(magenta, pixels / 10) << "the picked picture is not on the page";
    // The typed title and text are drawn in the page's ink, near black.
    const long ink = page.CountNear(33, 36, 43, 24);
    EXPECT_GT(ink, 2000) << "no text on the page";
}

}  // namespace
}  // namespace zarvo::test
