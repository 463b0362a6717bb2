// The PDF export on the builder's screen, on a manual clock: the file's name, the page loop as a
// person sees it, where each capture lands, what ends an export early, and the share sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/Managers/ExportManager.h"
#include "Scripts/Managers/SlidingNotifyManager.h"
#include "platform/config/Settings.h"
#include "platform/engine/LocalTime.h"
#include "platform/image/PictureDecode.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/render/Camera.h"
#include "platform/share/RecordingShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "tests/support/BuilderHarness.h"
#include "tests/support/ScratchMount.h"

namespace zarvo {
namespace {

namespace fs = std::filesystem;

// Sets only the time of day, the part of the tm that shows up in the expected file names.
std::tm Clock(int hour, int minute, int second) {
    std::tm t{};
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Pads for ParseLocalDateTime, which accepts only two-digit fields: 9 becomes "09". File names use
// the plain numbers, as in 9_5_7.
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Reads bytes unchanged. A file that cannot be opened gives an empty string, so a PDF that was not
// written counts as zero pages.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// "/Type /Page" entries, not the "/Type /Pages" tree.
int PageCount(const std::string& pdf) {
    int n = 0;
    const std::string key = "/Type /Page";
    // A match must be followed by a character other than 's', so "/Type /Pages" is found by the
    // search but not counted.
    for (auto at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1))
        if (at + key.size() < pdf.size() && pdf[at + key.size()] != 's') ++n;
    return n;
}

// The embedded JPEG streams, in file order (one per page, pages in order).
std::vector<std::string> JpegStreams(const std::string& pdf) {
    std::vector<std::string> out;
    for (auto at = pdf.find("/DCTDecode"); at != std::string::npos;
         at = pdf.find("/DCTDecode", at + 1)) {
        // The data begins after the first "stream" behind the filter name and ends at the next
        // "endstream". If either is not found, the loop stops and returns what it has collected.
        auto begin = pdf.find("stream", at);
        const auto end = pdf.find("endstream", begin);
        if (begin == std::string::npos || end == std::string::npos) break;
        // Skips the six letters of "stream"; the line breaks after it go next. A line break before
        // "endstream" stays in the result.
        begin += 6;
        while (begin < end && (pdf[begin] == '\r' || pdf[begin] == '\n')) ++begin;
        out.push_back(pdf.substr(begin, end - begin));
    }
    return out;
}

// Mean absolute difference per colour channel, on the 0 to 255 scale, with alpha left out:
// pictures whose channels are all off by 3 give 3.0. Pictures of unequal size, or an empty one,
// give 1e9, so they lose against any real comparison.
double MeanDifference(const image::Picture& a, const image::Picture& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 1e9;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    return sum / (a.rgba.size() / 4 * 3);
}

// The harness must stay the first member: the others are initialised from it or from the
// ExportManager instance that exists once it is built. Its clock moves only when a test ticks it,
// so page timing can be checked to a tenth of a second.
struct Export : ::testing::Test {
    test::BuilderHarness h;
    VideoManager& vm = h.builder();
    ExportManager& exporter = *ExportManager::instance.get();
    fs::path data = h.folder / "data";
    // Sets the engine clock's calendar so that it reads h:m:s today.
    void SetTimeOfDay(int hour, int minute, int second) {
        const std::string at =
            "2026-12-30 " + TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
        // The calendar reads calendarAtZero plus Now(), so the time already run is subtracted:
        // with 10 s on the clock, 9:05:07 needs a start of 9:04:57. The arguments must form a real
        // time, because the parser gives no value for anything else.
        h.clock.calendarAtZero = *engine::ParseLocalDateTime(at) - h.clock.Now();
    }
    // Exports with the clock at 9:05:07, the time Expected() names.
    void Save() {
        // Set anew on each call, so two exports in one test get the same name and the later one
        // takes the place of the earlier file.
        SetTimeOfDay(9, 5, 7);
        exporter.SaveAsPDF();
    }

    // The title slide comes on top of the number asked for: Deck(2) gives three pages. The ASSERT
    // returns from this helper only; the calling test goes on after recording the failure.
    void Deck(int slides) { ASSERT_TRUE(h.GenerateDeck(slides)); }
    // The keywords GenerateDeck types are "Solar energy".
    fs::path Expected() const { return data / "Zarvo_Presentation_Solarenergy_9_5_7.pdf"; }

    // Runs frames until the export is over (3 s of app time a page); false if it never ends.
    bool Finish() {
        // The bound is 500 s of app time, enough for about 166 pages at 3 s each, so an export
        // that hangs ends the loop instead of blocking the run. The tick after it lets the last
        // changes reach the screen.
        for (int i = 0; i < 5000 && exporter.exporting(); ++i) h.Tick(0.1);
        h.Tick();
        return !exporter.exporting();
    }

    // Counts whole lines equal to the text, not lines containing it, since the log was last
    // cleared.
    int Lines(const std::string& text) const {
        const auto texts = h.log.texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    int ErrorLines() const {
        int n = 0;
        for (const auto& line : h.log.lines()) n += line.kind == engine::LogKind::Error;
        return n;
    }
    bool PanelShown() const { return vm.loadingPanel->activeInHierarchy(); }
    ui::kit::SlidingNotification& note() const {
        return *SlidingNotifyManager::instance->notificationManager;
    }
    // The error notification is open and names `cause`.
    void ExpectFailureNamed(const std::string& cause) {
        EXPECT_TRUE(note().isOn());
        EXPECT_EQ(note().Title, "Error");
        EXPECT_TRUE(note().Description.starts_with("The presentation was not saved: "))
            << note().Description;
        EXPECT_NE(note().Description.find(cause), std::string::npos) << note().Description;
    }
    // Nothing counted, no page of success, no file in the data folder (hidden ones included).
    void ExpectNothingSaved() {
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(h.Shown("SavedPage"));
        EXPECT_TRUE(exporter.lastSavedPath().empty());
        EXPECT_GE(ErrorLines(), 1);
        // The harness has no player logged in, so an attempt to count the export leaves this line.
        // Its absence shows that counting was not reached.
        EXPECT_EQ(Lines("You are not logged in!"), 0) << "counted";
        EXPECT_EQ(FilesInData(), std::vector<fs::path>{});
    }
    // A folder that does not exist gives an empty list rather than an exception. The app's own
    // preferences.json is left out, so what remains comes from the export or from the test.
    std::vector<fs::path> FilesInData() const {
        std::vector<fs::path> out;
        std::error_code ignored;
        if (fs::is_directory(data, ignored))
            for (const auto& entry : fs::directory_iterator(data))
                if (entry.path().filename() != "preferences.json") out.push_back(entry.path());
        return out;
    }

    // The page preview showing slide `slide`, as the camera draws it.
    image::Picture Render(int slide) {
        // The bar's value selects the slide, and the tick lets the preview follow before the
        // camera draws. The bar is left on that slide, so this is called after an export, not
        // during one.
        vm.durationBar->SetValue(static_cast<float>(slide));
        h.Tick();
        render::Camera* camera = exporter.camera.get();
        // Forces a fresh drawing, so the copy below cannot be a picture of the slide shown before.
        camera->Invalidate();
        camera->Render();
        image::Picture picture;
        camera->surface().CopyTo(picture);
        return picture;
    }
};

// Whitespace and characters that are special in paths are dropped, dots and other characters stay:
// "../../etc" becomes "....etc". An absent preference gives NoTitle, while keywords of blanks
// alone give an empty stem and so two underscores in a row.
TEST(ExportFileName, KeywordsBecomeAStemAndTheClockItsEnd) {
    // The expected name with the sun sign is split into two literals because a \x escape takes in
    // every hex digit that follows, and the E of "Energie" is one.
    struct Case {
        const char* keywords;  // nullptr: the preference is absent
        std::tm time;
        std::string name;
    } cases[] = {
        {"Solar power", Clock(9, 5, 7), "Zarvo_Presentation_Solarpower_9_5_7.pdf"},
        {nullptr, Clock(0, 0, 0), "Zarvo_Presentation_NoTitle_0_0_0.pdf"},
        {" a\tb\nc d ", Clock(23, 59, 59), "Zarvo_Presentation_abcd_23_59_59.pdf"},
        {" \t ", Clock(8, 0, 9), "Zarvo_Presentation__8_0_9.pdf"},
        {"x/y\\z:*?\"<>|w", Clock(12, 30, 1), "Zarvo_Presentation_xyzw_12_30_1.pdf"},
        {"../../etc", Clock(1, 2, 3), "Zarvo_Presentation_....etc_1_2_3.pdf"},
        {"Sonne \xE2\x98\x80 Energie", Clock(10, 10, 10),
         "Zarvo_Presentation_Sonne\xE2\x98\x80"
         "Energie_10_10_10.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keywords ? c.keywords : "<absent>");
        const std::string keywords = c.keywords ? c.keywords : "";
        EXPECT_EQ(ExportManager::FileName(c.keywords ? &keywords : nullptr, c.time), c.name);
    }
}

// Dots are characters a file name holds, and inside "Zarvo_Presentation_..._h_m_s.pdf" they name
// no folder, so keywords of only "." or ".." keep them (a stem of "." alone would not).
TEST(ExportFileName, KeywordsOfOnlyDotsKeepTheirDots) {
    const std::string dots = "..", dot = ".";
    EXPECT_EQ(ExportManager::FileName(&dots, Clock(1, 2, 3)), "Zarvo_Presentation_.._1_2_3.pdf");
    EXPECT_EQ(ExportManager::FileName(&dot, Clock(1, 2, 3)), "Zarvo_Presentation_._1_2_3.pdf");
}

TEST(ExportFileName, LongKeywordsAreCutOnACharacterBoundary) {
    // Characters of one, two and four bytes, 400 of each, make 400, 800 and 1600 bytes, all beyond
    // the 255 a file name usually may have. A cut by bytes alone could split the last character,
    // which the check on the name's end would reveal.
    for (const std::string& unit :
         {std::string("x"), std::string("\xC3\xA9"), std::string("\xF0\x9F\x8C\x9E")}) {
        std::string keywords;
        for (int i = 0; i < 400; ++i) keywords += unit;
        const std::string name = ExportManager::FileName(&keywords, Clock(23, 59, 59));
        EXPECT_LT(name.size(), 255u) << unit;
        EXPECT_TRUE(name.starts_with("Zarvo_Presentation_" + unit));
        EXPECT_TRUE(name.ends_with(unit + "_23_59_59.pdf")) << "cut inside a character: " << name;
    }
}

TEST_F(Export, TheFileLiesInTheDataFolderNamedFromTheEngineClock) {
    Deck(1);
    // Stored after the deck is made, since generating it types keywords of its own.
    h.app->prefs().SetString("CurrentVideoTitle", "Solar/../power");
    // One second before the hour: the two pages take 6 s, so a name made at the end would read
    // 10_0 instead of 9_59_59.
    SetTimeOfDay(9, 59, 59);
    exporter.SaveAsPDF();
    ASSERT_TRUE(Finish());  // three seconds a page pass meanwhile: the name keeps the start
    const fs::path saved = exporter.lastSavedPath();
    EXPECT_EQ(saved.parent_path(), data);
    EXPECT_EQ(saved.filename(), "Zarvo_Presentation_Solar..power_9_59_59.pdf");
    EXPECT_TRUE(fs::exists(saved));

    // Without stored keywords.
    h.app->prefs().DeleteKey("CurrentVideoTitle");
    Save();
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(fs::path(exporter.lastSavedPath())
                    .filename()
                    .string()
                    .starts_with("Zarvo_Presentation_NoTitle_"))
        << exporter.lastSavedPath();
}

TEST_F(Export, EachPageIsShownCapturedAndWaitedForInTurn) {
    Deck(2);  // the title slide and two more
    h.Tick();
    const std::string path = Expected().string();
    Save();
    ASSERT_TRUE(exporter.exporting());
    // Each turn covers 3 s: the page is shown for 2 s, captured, then held for 1 s. The checks at
    // 1.9 s and 2.9 s catch a step that comes early, those after the remaining 0.1 s one that
    // comes late.
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(vm.LoadingStatus->text(), "Saving Page " + std::to_string(page + 1) + "...");
        // The bar counts slides from 0 while the status text counts pages from 1.
        EXPECT_EQ(vm.durationBar->value(), page);
        h.RunFor(1.9);
        EXPECT_EQ(Lines("Saved to " + path), page) << "captured before its 2 s were up";
        h.RunFor(0.1);
        EXPECT_EQ(Lines("Saved to " + path), page + 1);
        h.RunFor(0.9);
        EXPECT_EQ(vm.LoadingStatus->text(), "Saving Page " + std::to_string(page + 1) + "...")
            << "the next page came before its 1 s";
        EXPECT_FALSE(exporter.SavedPage->activeSelf());
        h.RunFor(0.1);
    }
    h.Tick();
    EXPECT_FALSE(exporter.exporting());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(vm.durationBar->value(), 0);
    EXPECT_EQ(exporter.lastSavedPath(), path);
    EXPECT_EQ(FilesInData(), std::vector<fs::path>{Expected()});
    EXPECT_EQ(PageCount(Slurp(Expected())), 3);
    EXPECT_EQ(exporter.savedPageText->text(), "Presentation Saved Successfully to " + path);
    EXPECT_TRUE(h.Shown("SavedPage"));
    // Counted once, after the last page (the harness has no player logged in).
    const auto texts = h.log.texts();
    EXPECT_EQ(Lines("You are not logged in!"), 1);
    const auto lastSaved = std::find(texts.rbegin(), texts.rend(), "Saved to " + path);
    const auto counted = std::find(texts.rbegin(), texts.rend(), "You are not logged in!");
    // These are reverse iterators, so the smaller one lies nearer the end of the log: counted <
    // lastSaved means that the count came after the last page.
    EXPECT_LT(counted, lastSaved) << "counted before the last page was saved";
}

TEST_F(Export, PageKHoldsThePreviewOfSlideKMinusOne) {
    Deck(3);
    Save();
    ASSERT_TRUE(Finish());
    const auto jpegs = JpegStreams(Slurp(Expected()));
    ASSERT_EQ(jpegs.size(), 4u);
    std::vector<image::Picture> slides;
    // Rendered after the export, because drawing a slide moves the bar that the export also uses.
    for (int s = 0; s < 4; ++s) slides.push_back(Render(s));
    for (std::size_t page = 0; page < jpegs.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        auto decoded = image::DecodePicture(
            {reinterpret_cast<const std::uint8_t*>(jpegs[page].data()), jpegs[page].size()});
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded->width, 1280);
        EXPECT_EQ(decoded->height, 720);
        std::vector<double> distance;
        for (const auto& slide : slides) distance.push_back(MeanDifference(*decoded, slide));
        // Every page is compared with all four slides. Being nearest to its own shows the order is
        // right, and the limit below shows the match is close and not merely the least bad; it
        // leaves room for JPEG loss.
        const auto nearest = std::min_element(distance.begin(), distance.end()) - distance.begin();
        EXPECT_EQ(nearest, static_cast<long>(page));
        EXPECT_LT(distance[page], 6.0);
    }
}

TEST_F(Export, ALongSlideIsOnItsPageToTheLastWord) {
    Deck(1);
    // About what the chat request asks for: 200 words, and a title of two lines' worth.
    std::string words;
    // 199 words plus the last one added in the loop make 200.
    for (int i = 0; i < 199; ++i) words += "word" + std::to_string(i % 10) + " ";
    vm.videoContents[1].Title = "A rather long title for a slide about energy from the sun";
    // Whether the last word is drawn shows in the page: a page that left it out (cut with an
    // ellipsis, or set past the page's edge) is the same whichever word it is.
    std::vector<std::string> pages;
    // Both words have five letters, and the rest of the slide is the same in both exports, so a
    // difference between the two pages comes from the last word being drawn.
    for (const char* last : {"omega", "sigma"}) {
        vm.videoContents[1].Description = words + last;
        Save();
        ASSERT_TRUE(Finish());
        const auto jpegs = JpegStreams(Slurp(Expected()));
        ASSERT_EQ(jpegs.size(), 2u);
        // Index 1 is the page of the changed slide; page 0 is the title slide.
        pages.push_back(jpegs[1]);
    }
    EXPECT_NE(pages[0], pages[1]) << "the last word is not on the page";
}

TEST_F(Export, ThePageCountIsReadAfreshEachPage) {
    Deck(2);
    Save();
    // Page 2 begins at 3 s, so the new slide arrives one second into it, after the export has
    // started with three slides.
    h.RunFor(4);  // on page 2 of 3
    vm.AddContent();
    bool sawFourth = false;
    // Pages 2 to 4 need another 8 s and the loop allows 20. The flag is kept once set, because the
    // status moves on after the page.
    for (int i = 0; i < 200 && exporter.exporting(); ++i) {
        h.Tick(0.1);
        sawFourth = sawFourth || vm.LoadingStatus->text() == "Saving Page 4...";
    }
    EXPECT_TRUE(sawFourth);
    EXPECT_EQ(PageCount(Slurp(Expected())), 4);
}

// The editor's button starts it; the panel then shows the export's status, not the pictures'
// count left from the generation.
TEST_F(Export, TheEditorsButtonStartsItWithoutThePicturesCountOnThePanel) {
    Deck(2);
    h.Tick();
    // The count must be there beforehand, or the empty text at the end would not show that the
    // export cleared it.
    ASSERT_EQ(vm.DownloadedCount->text(), "Generating Images: 3/3");
    h.Find("ExportButton")->GetComponent<ui::Button>()->Press();
    ASSERT_TRUE(exporter.exporting());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(vm.LoadingStatus->text(), "Saving Page 1...");
    EXPECT_EQ(vm.DownloadedCount->text(), "");
}

TEST_F(Export, ASecondExportWhileOneRunsIsRefused) {
    Deck(2);
    Save();
    // Page 1 was captured at 2 s and its closing wait lasts until 3 s, so the second call falls in
    // the middle of a page.
    h.RunFor(2.5);
    const int errorsBefore = ErrorLines();
    Save();
    // The refusal costs one error line and leaves the running export alone: it still ends with
    // three pages, three "Saved to" lines and one count.
    EXPECT_EQ(ErrorLines(), errorsBefore + 1);
    EXPECT_EQ(vm.LoadingStatus->text(), "Saving Page 1...");
    ASSERT_TRUE(Finish());
    EXPECT_EQ(PageCount(Slurp(Expected())), 3);
    EXPECT_EQ(Lines("Saved to " + Expected().string()), 3);
    EXPECT_EQ(Lines("You are not logged in!"), 1);
    EXPECT_TRUE(h.Shown("SavedPage"));
}

// One reason why an export cannot begin, and how the test brings it about.
struct StartCase {
    const char* name;
    bool deck;
    bool folderUnderAFile;
    const char* cause;  // named by the notification; none: no notification
};

struct ExportCannotStart : Export, ::testing::WithParamInterface<StartCase> {};

TEST_P(ExportCannotStart, ShowsWritesAndCountsNothingButTheCause) {
    if (GetParam().deck) Deck(1);
    if (GetParam().folderUnderAFile) {
        // A regular file stands where a folder would be needed, so "plain/data" cannot be created,
        // whatever rights the process has. The temporary stream is closed at the end of the
        // statement.
        std::ofstream(h.folder / "plain") << "x";
        h.app->settings().dataFolder = (h.folder / "plain" / "data").string();
    }
    // Cleared after the deck is made, so the errors counted below come from the export.
    h.log.Clear();
    Save();
    EXPECT_FALSE(exporter.exporting());
    if (GetParam().cause)
        ExpectFailureNamed(GetParam().cause);
    else
        EXPECT_FALSE(note().isOn());
    // Two pages would take 6 s, so an export that started late in spite of the error would show
    // within these 10 s.
    h.RunFor(10);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(h.Shown("SavedPage"));
    EXPECT_TRUE(exporter.lastSavedPath().empty());
    EXPECT_GE(ErrorLines(), 1);
    for (const auto& text : h.log.texts()) {
        EXPECT_FALSE(text.starts_with("Saved to")) << text;
        EXPECT_NE(text, "You are not logged in!") << "counted";
    }
    // Searches the harness's whole folder, so a PDF that landed outside the data folder is found
    // too.
    for (const auto& entry : fs::recursive_directory_iterator(h.folder))
        EXPECT_EQ(entry.path().string().find(".pdf"), std::string::npos) << entry.path();
}

// The last argument turns the case's name into the test's name, so names must be unique and made
// of letters, digits and underscores. The empty first argument leaves out the prefix.
INSTANTIATE_TEST_SUITE_P(, ExportCannotStart,
                         ::testing::Values(StartCase{"NoSlide", false, false, nullptr},
                                           StartCase{"DataFolderUnderARegularFile", true, true,
                                                     "cannot be written"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way to break a running export. The action is a plain function pointer, so the lambdas in the
// table capture nothing and reach everything through the fixture they are given.
struct MidwayCase {
    const char* name;
    void (*fail)(Export&);
    // With the folder gone, pages are still captured and only finishing the file fails, hence 3.
    // Without a camera the second capture fails, hence 1.
    int savedLines;     // "Saved to" is written only for pages that were captured
    const char* cause;  // named by the notification
};

struct ExportFailsMidway : Export, ::testing::WithParamInterface<MidwayCase> {};

TEST_P(ExportFailsMidway, LeavesNoFileNoPanelAndNoCount) {
    Deck(2);
    h.log.Clear();
    Save();
    // Page 1 is captured at 2 s and page 2 would be at 5 s, so the failure strikes between the two
    // captures.
    h.RunFor(3.5);  // page 1 is in the file
    ASSERT_EQ(Lines("Saved to " + Expected().string()), 1);
    GetParam().fail(*this);
    ASSERT_TRUE(Finish());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(vm.durationBar->value(), 0);
    EXPECT_FALSE(h.Shown("SavedPage"));
    EXPECT_TRUE(exporter.lastSavedPath().empty());
    EXPECT_GE(ErrorLines(), 1);
    EXPECT_EQ(Lines("You are not logged in!"), 0) << "counted";
    EXPECT_EQ(Lines("Saved to " + Expected().string()), GetParam().savedLines);
    ExpectFailureNamed(GetParam().cause);
    EXPECT_FALSE(fs::exists(Expected()));
    // One case removes the folder itself; with the error code the iterator is then simply empty
    // instead of throwing.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(data, ignored))
        EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    , ExportFailsMidway,
    ::testing::Values(MidwayCase{"DataFolderRemovedSoCloseFails",
                                 [](Export& t) { fs::remove_all(t.data); }, 3, "cannot be written"},
                      MidwayCase{"CameraGoneSoACaptureFails",
                                 [](Export& t) { t.exporter.camera = {}; }, 1, "camera"}),
    [](const auto& info) { return std::string(info.param.name); });

// The mount options produce the fault, and cause is the part of the notification that must name
// it.
struct FileSystemCase {
    const char* name;
    const char* mountOptions;
    const char* cause;
};

struct ExportOnAFaultyFileSystem : Export, ::testing::WithParamInterface<FileSystemCase> {};

// A full disk fails when the file is written, after every page; a read-only folder (which stops
// root too, unlike permission bits) before the first.
TEST_P(ExportOnAFaultyFileSystem, ShowsTheCauseAndLeavesNothing) {
    Deck(2);
    // Mounted over the data folder once the deck exists, so the export and not the generation
    // meets the fault.
    test::ScratchMount mount(data, GetParam().mountOptions);
    // Mounting needs rights that a test machine may not grant. Without the mount the export would
    // go to an ordinary folder and succeed, so the test is skipped.
    if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << mount.why();
    h.log.Clear();
    Save();
    ASSERT_TRUE(Finish());
    ExpectFailureNamed(GetParam().cause);
    ExpectNothingSaved();
    EXPECT_EQ(vm.durationBar->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    , ExportOnAFaultyFileSystem,
    ::testing::Values(FileSystemCase{"FullDisk", "size=64k", "the disk is full"},
                      FileSystemCase{"ReadOnlyFolder", "ro,size=64k", "cannot be written"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening a planted name for writing would follow the link, or share the hard link's contents, and
// change a file outside the folder. Both outside files must keep their text while the export
// itself still succeeds.
TEST_F(Export, LinksAndFilesPlantedAtItsNamesAreNotWrittenThrough) {
    Deck(1);
    const fs::path outside = h.folder / "outside";
    fs::create_directories(outside);
    fs::create_directories(data);
    std::ofstream(outside / "victim") << "keep me";
    std::ofstream(outside / "other") << "keep me too";
    // The partial file's name of earlier versions as a link and as a second name of an outside
    // file, and the final name as a link.
    fs::create_symlink(outside / "victim", data / "Zarvo_Presentation_Solarenergy_9_5_7.pdf.part");
    fs::create_hard_link(outside / "other",
                         data / ".Zarvo_Presentation_Solarenergy_9_5_7.pdf.XXXXXX.part");
    fs::create_symlink(outside / "victim", Expected());

    Save();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Slurp(outside / "victim"), "keep me");
    EXPECT_EQ(Slurp(outside / "other"), "keep me too");
    // The link at the final name is replaced by a regular file instead of being followed to its
    // target.
    EXPECT_FALSE(fs::is_symlink(Expected()));
    EXPECT_EQ(PageCount(Slurp(Expected())), 2);
    EXPECT_TRUE(h.Shown("SavedPage"));
}

TEST(ExportLeftovers, PartialFilesOfAKilledExportGoAtStartAndAtTheNextExport) {
    // What kill -9 during the pages leaves: an empty partial file (this version's and an earlier
    // one's), next to a finished export and a file of the user's.
    const std::vector<std::string> stale = {".Zarvo_Presentation_Tides_9_5_7.pdf.a1B2c3.part",
                                            "Zarvo_Presentation_Tides_9_5_8.pdf.part"};
    test::HarnessOptions options;
    // The files must lie in the folder before the app starts, since the first part of the test is
    // about cleaning up at start.
    options.prepareDataFolder = [&](const fs::path& data) {
        for (const auto& name : stale) std::ofstream(data / name);
        std::ofstream(data / "Zarvo_Presentation_Tides_9_0_0.pdf") << "%PDF-";
        std::ofstream(data / "notes.part") << "mine";
    };
    test::BuilderHarness h(options);
    const fs::path data = h.folder / "data";
    for (const auto& name : stale) {
        EXPECT_FALSE(fs::exists(data / name)) << name;
        EXPECT_TRUE(h.log.Contains("Removed " + (data / name).string() +
                                   ", left by an export that did not finish"));
    }
    EXPECT_TRUE(fs::exists(data / "Zarvo_Presentation_Tides_9_0_0.pdf"));
    // Ending in ".part" is not enough to be removed: a file whose name does not follow the
    // export's pattern is left alone.
    EXPECT_TRUE(fs::exists(data / "notes.part"));

    ASSERT_TRUE(h.GenerateDeck(1));
    std::ofstream(data / stale[0]);  // another killed run, while this one was open
    ExportManager::instance->SaveAsPDF();
    // Checked without a tick in between, so the cleanup has to happen within SaveAsPDF itself and
    // not during the pages.
    EXPECT_FALSE(fs::exists(data / stale[0]));
}

TEST_F(Export, ShareHandsTheLastFileToTheSheetAndLogsTheAnswer) {
    share::RecordingShareSheet sheet(h.engine());
    h.engine().facilities().share = &sheet;

    // Sharing before any export still opens the sheet, with an empty path as its one file.
    exporter.SharePDF();
    ASSERT_EQ(sheet.requests().size(), 1u);
    EXPECT_EQ(sheet.requests()[0].subject, "Share Presentation PDF File");
    EXPECT_EQ(sheet.requests()[0].files, std::vector<std::string>{""});
    // The sheet's answer is logged by the time this tick has run.
    h.Tick();
    EXPECT_TRUE(h.log.Contains("Share result: Shared, selected app: recording"));

    Deck(1);
    Save();
    ASSERT_TRUE(Finish());
    struct Case {
        share::ShareResult result;
        std::string target;
        std::string line;
    } cases[] = {
        {share::ShareResult::Shared, "xdg-email", "Share result: Shared, selected app: xdg-email"},
        {share::ShareResult::NotShared, "", "Share result: NotShared, selected app: "},
        {share::ShareResult::Unknown, "mail", "Share result: Unknown, selected app: mail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The answer is set before sharing, and the log cleared, so the one line compared below
        // belongs to this case.
        sheet.SetAnswer(c.result, c.target);
        h.log.Clear();
        exporter.SharePDF();
        h.Tick();
        EXPECT_EQ(sheet.requests().back().files, std::vector<std::string>{Expected().string()});
        EXPECT_EQ(sheet.requests().back().subject, "Share Presentation PDF File");
        EXPECT_EQ(h.log.texts(), std::vector<std::string>{c.line});
    }
    // The recording sheet is local to the test and dies before the harness, so the app's own sheet
    // is put back, or the engine would keep a dangling pointer.
    h.engine().facilities().share = &h.app->shareSheet();
}

}  // namespace
}  // namespace zarvo
