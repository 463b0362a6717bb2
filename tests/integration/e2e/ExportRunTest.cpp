// The built program makes a deck and exports it, as a person would from a terminal; the PDF is
// read back with poppler's tools and its first page set against the page preview of slide one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/integration/e2e/ProgramRun.h"
#include "tests/support/RunTool.h"
#include "tests/support/StbImageRead.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Makes and exports a deck in one run of the program, then compares the first PDF page with the
// preview image pixel by pixel. The PDF's path is taken from the last line of the program's
// output; poppler's tools check its page count and size and draw page one. Both images are decoded
// to the same RGB layout, so their average difference can be measured.
std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const auto newline = t.rfind('\n');
    return newline == std::string::npos ? t : t.substr(newline + 1);
}

struct Rgb {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

// Asks for three channels whatever the file holds, so the buffer is always width * height * 3
// bytes: 2,764,800 for 1280 x 720. Returns nothing if the file cannot be decoded.
std::optional<Rgb> LoadRgb(const fs::path& path) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(path.c_str(), &w, &h, &channels, 3), stbi_image_free);
    if (!data) return std::nullopt;
    Rgb out{w, h, {}};
    out.pixels.assign(data.get(), data.get() + static_cast<std::size_t>(w) * h * 3);
    return out;
}

TEST(ExportRun, TheExportedFirstPageIsThePreviewOfTheFirstSlide) {
    ASSERT_TRUE(fs::exists(ProgramPath()))
        << ProgramPath() << " is missing: build the zarvo target too";
    const ScratchHome scratch("zarvo-export-e2e");
    const fs::path dataHome = scratch.path() / "data";
    const fs::path preview = scratch.path() / "p0.png";

    const RunResult run = RunProgram({"--headless", "--keywords=Solar energy",
                                      "--do=preview " + preview.string(), "--do=export"},
                                     scratch.Environment(), 60s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string last = LastLine(run.out);
    ASSERT_TRUE(last.starts_with("PDF: ")) << run.out;
    // Drops the five characters of "PDF: " and keeps the path.
    const fs::path pdf = last.substr(5);
    EXPECT_EQ(pdf.parent_path(), dataHome / "zarvo");
    ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
    EXPECT_FALSE(fs::exists(pdf.string() + ".part"));

    const auto info = RunTool({"pdfinfo", pdf.string()});
    ASSERT_EQ(info.exitCode, 0) << "pdfinfo could not read " << pdf;
    // Six pages are the title page and five slides. The newline after the 6 keeps a count such as
    // 60 from matching.
    EXPECT_TRUE(std::regex_search(info.output, std::regex(R"((^|\n)Pages: +6\n)"))) << info.output;
    EXPECT_TRUE(std::regex_search(info.output, std::regex(R"((^|\n)Page size: +1280 x 720 pts)")))
        << info.output;

    const fs::path pagePrefix = scratch.path() / "page1";
    // A PDF point is 1/72 inch, so at 72 dots per inch a page of 1280 x 720 points becomes 1280 x
    // 720 pixels, the preview's size. With -singlefile the output is page1.png, without a page
    // number added.
    const auto drawn = RunTool({"pdftoppm", "-f", "1", "-l", "1", "-r", "72", "-png", "-singlefile",
                                pdf.string(), pagePrefix.string()});
    ASSERT_EQ(drawn.exitCode, 0);
    const auto page = LoadRgb(pagePrefix.string() + ".png");
    const auto shown = LoadRgb(preview);
    ASSERT_TRUE(page) << stbi_failure_reason();
    ASSERT_TRUE(shown) << stbi_failure_reason();
    EXPECT_EQ(page->width, 1280);
    EXPECT_EQ(page->height, 720);
    // These must stop the test: the loop below indexes both buffers with one counter.
    ASSERT_EQ(shown->width, page->width);
    ASSERT_EQ(shown->height, page->height);
    // Sums the absolute difference of every channel value. A mean below 6 of 255 allows a total of
    // just under 16,588,800 over the 2,764,800 values.
    double sum = 0;
    for (std::size_t i = 0; i < page->pixels.size(); ++i)
        sum += std::abs(int(page->pixels[i]) - int(shown->pixels[i]));
    // The capture went through JPEG at quality 75 on its way into the file.
    EXPECT_LT(sum / page->pixels.size(), 6.0);
}

}  // namespace
}  // namespace zarvo::test
