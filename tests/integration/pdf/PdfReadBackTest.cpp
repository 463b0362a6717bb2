// PDF exports read back with poppler's tools, as a viewer would see them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/image/JpegEncode.h"
#include "platform/image/PictureDecode.h"
#include "platform/pdf/PdfWriter.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

namespace zarvo::pdf {
namespace {

namespace fs = std::filesystem;
using test::RunTool;

// Read as RGBA from the top byte: red 0xC0, green and blue 0x20, opaque. It lies so far from white
// that no pixel can pass both IsCapture and IsWhite.
constexpr std::uint32_t kCaptureColour = 0xC02020FF;

class PdfReadBackTest : public ::testing::Test {
  protected:
    // A deck of 1280x720-point pages, one capture of the given size on each.
    fs::path Export(int pages, int captureW, int captureH, const std::string& name = "deck.pdf") {
        // Encoded once; the same JPEG bytes are then placed on each page.
        auto jpeg = image::EncodeJpeg(*image::MakePicture(captureW, captureH, kCaptureColour));
        EXPECT_TRUE(jpeg);
        const fs::path path = dir_ / name;
        PdfDocument doc(1280, 720);
        EXPECT_TRUE(doc.Open(path.string()));
        for (int i = 0; i < pages; ++i) {
            EXPECT_TRUE(doc.NewPage());
            EXPECT_TRUE(doc.AddImageUnderlying(*jpeg));
        }
        // The document is closed before the path goes back, so the tools read a finished file.
        auto closed = doc.Close();
        EXPECT_TRUE(closed) << closed.error();
        return path;
    }

    // Page 1 at 9 dpi: 160x90 pixels for a 1280x720-point page.
    image::Picture Render(const fs::path& pdf) {
        // With -singlefile pdftoppm adds no page number, so the output is exactly this prefix plus
        // ".png". A second render in the same test writes over the first, which is why the picture
        // is returned decoded and not as a path.
        const std::string prefix = (dir_ / "render").string();
        auto run = RunTool({"pdftoppm", "-r", "9", "-png", "-f", "1", "-l", "1", "-singlefile",
                            pdf.string(), prefix});
        // EXPECT and not ASSERT, here and in Export: gtest's ASSERT macros return without a value,
        // so they compile only in functions returning void.
        EXPECT_EQ(run.exitCode, 0);
        std::ifstream in(prefix + ".png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto picture = image::DecodePicture(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        EXPECT_TRUE(picture);
        return picture ? *picture : image::Picture{};
    }

    const test::ScratchFolder scratch_{"pdfread"};
    // Initialised from scratch_, so it must stay declared after it.
    const fs::path dir_ = scratch_.path();
};

// Pixels are four bytes each, row after row from the top: at width 160, x 3, y 2 starts at byte (2
// * 160 + 3) * 4 = 1292. The caller keeps x and y inside the picture.
bool IsWhite(const image::Picture& p, int x, int y) {
    const std::uint8_t* px = &p.rgba[(std::size_t{1} * y * p.width + x) * 4];
    return px[0] > 245 && px[1] > 245 && px[2] > 245;
}

// The tolerance takes up JPEG loss: red may be 177 to 207, green and blue up to 59 around their
// 32.
bool IsCapture(const image::Picture& p, int x, int y) {
    const std::uint8_t* px = &p.rgba[(std::size_t{1} * y * p.width + x) * 4];
    return std::abs(px[0] - 0xC0) < 16 && px[1] < 60 && px[2] < 60;
}

TEST_F(PdfReadBackTest, ThreePagesWithOneCaptureEach) {
    const fs::path pdf = Export(3, 1280, 720);

    auto info = RunTool({"pdfinfo", pdf.string()});
    ASSERT_EQ(info.exitCode, 0) << info.output;
    // The newlines pin the match to a whole line, so 30 pages would not pass for 3.
    EXPECT_TRUE(std::regex_search(info.output, std::regex(R"(\nPages:\s+3\n)"))) << info.output;
    EXPECT_TRUE(std::regex_search(info.output, std::regex(R"(\nPage size:\s+1280 x 720 pts)")))
        << info.output;

    // page num type width height color comp bpc enc ...
    auto images = RunTool({"pdfimages", "-list", pdf.string()});
    ASSERT_EQ(images.exitCode, 0);
    std::istringstream lines(images.output);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);  // header and rule
    std::vector<int> pagesSeen;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int page = 0, num = 0, width = 0, height = 0;
        std::string type, colour, comp, bpc, enc;
        fields >> page >> num >> type >> width >> height >> colour >> comp >> bpc >> enc;
        // One entry per listed image, so the final comparison catches a missing, extra or
        // misplaced one as well as a wrong page.
        pagesSeen.push_back(page);
        EXPECT_EQ(type, "image") << line;
        EXPECT_EQ(width, 1280) << line;
        EXPECT_EQ(height, 720) << line;
        // "jpeg" shows that the capture is stored as JPEG data and was not unpacked into another
        // encoding.
        EXPECT_EQ(enc, "jpeg") << line;
    }
    EXPECT_EQ(pagesSeen, (std::vector<int>{1, 2, 3})) << images.output;
}

TEST_F(PdfReadBackTest, CaptureSitsAtTheLowerLeftCorner) {
    struct Case {
        const char* name;
        int w, h;
        int imageRight;  // in rendered pixels: where the capture ends
        int imageTop;    // rows from the top left blank
    };
    // Each capture is scaled to fit a page of 160x90 rendered pixels. 960x720 is limited by
    // height: 90 rows give 120 columns. 1440x720 is limited by width: 160 columns give 80 rows,
    // leaving 10 blank at the top.
    const Case cases[] = {
        {"16:9 fills the page", 1920, 1080, 160, 0},
        {"4:3 leaves a strip at the right", 960, 720, 120, 0},
        {"2:1 leaves a strip at the top", 1440, 720, 160, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const image::Picture page = Render(Export(1, c.w, c.h, std::string(c.name) + ".pdf"));
        ASSERT_EQ(page.width, 160);
        ASSERT_EQ(page.height, 90);
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) {
                // One pixel of slack at the image's edges for anti-aliasing.
                const bool inside = x < c.imageRight - 1 && y > c.imageTop;
                // Pixels that are neither inside nor outside go unchecked: with imageRight 120
                // those are columns 119 and 120, with imageTop 10 rows 9 and 10. For a capture
                // that fills the page nothing counts as outside.
                const bool outside = x > c.imageRight || y < c.imageTop - 1;
                if (inside) {
                    // ASSERT ends the test at the first wrong pixel instead of reporting
                    // thousands.
                    ASSERT_TRUE(IsCapture(page, x, y)) << x << "," << y;
                }
                if (outside) {
                    ASSERT_TRUE(IsWhite(page, x, y)) << x << "," << y;
                }
            }
    }
}

}  // namespace
}  // namespace zarvo::pdf
