/*
 * Runs PDF exports against real files in a scratch folder and checks what is on disk at each
 * stage. A document goes through Open, then NewPage and AddImageUnderlying for each page, then
 * Close. From Open on, its output lives in a hidden partial file beside the target, and only a
 * successful Close puts it under the final name. The tests break this sequence at different points
 * and check that no partial file stays behind and that files already there survive.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/image/JpegEncode.h"
#include "platform/pdf/PdfWriter.h"
#include "tests/support/ScratchFolder.h"

namespace zarvo::pdf {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so comparing against expected text
    // also fails when the file is missing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The partial files in a folder (names ending in ".part", hidden ones included).
std::vector<std::string> PartFiles(const fs::path& folder) {
    std::vector<std::string> names;
    // With an error code the iterator does not throw: a missing folder, or a plain file in its
    // place, yields an empty list. The tests on bad folders rely on this.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.path().string().ends_with(".part")) names.push_back(entry.path().string());
    return names;
}

// Googletest builds a new fixture for each test, so no document or partial file carries over from
// one test to the next.
class PdfDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto jpeg = image::EncodeJpeg(*image::MakePicture(160, 90, 0x3366CCFF));
        ASSERT_TRUE(jpeg);
        jpeg_ = *jpeg;
    }

    // Opens and adds `pages` pages holding the test picture.
    void Fill(PdfDocument& doc, const fs::path& path, int pages) {
        // ASSERT macros return from the function they stand in, so Fill has to return void. A
        // failure here marks the test as failed but does not stop the caller.
        ASSERT_TRUE(doc.Open(path.string()));
        for (int i = 0; i < pages; ++i) {
            ASSERT_TRUE(doc.NewPage());
            auto added = doc.AddImageUnderlying(jpeg_);
            ASSERT_TRUE(added) << added.error();
        }
    }

    // Must stay declared before dir_: members are initialised in declaration order, and dir_ takes
    // its path from this one.
    const test::ScratchFolder scratch_{"pdfdoc"};
    const fs::path dir_ = scratch_.path();
    std::string jpeg_;
};

TEST_F(PdfDocumentTest, FileAppearsUnderItsNameOnlyAtClose) {
    const fs::path path = dir_ / "deck.pdf";
    PdfDocument doc(1280, 720);
    Fill(doc, path, 3);
    const fs::path part = doc.partPath();
    EXPECT_EQ(part.parent_path(), dir_);
    EXPECT_TRUE(part.filename().string().starts_with(".deck.pdf.")) << part;
    // Comparing the whole list shows that there is exactly one partial file, and that it is the
    // one the document reports.
    EXPECT_EQ(PartFiles(dir_), std::vector<std::string>{part.string()});
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(doc.pageCount(), 3);

    auto closed = doc.Close();
    ASSERT_TRUE(closed) << closed.error();
    EXPECT_TRUE(PartFiles(dir_).empty());
    const std::string bytes = Slurp(path);
    EXPECT_TRUE(bytes.starts_with("%PDF-"));
    EXPECT_NE(bytes.rfind("%%EOF"), std::string::npos);
    // The JPEG is embedded byte for byte, once per page.
    std::size_t found = 0;
    for (std::size_t at = bytes.find(jpeg_); at != std::string::npos;
         at = bytes.find(jpeg_, at + 1))
        ++found;
    EXPECT_EQ(found, 3u);

    // A closed document takes no more pages and cannot be closed twice.
    EXPECT_FALSE(doc.NewPage());
    EXPECT_FALSE(doc.Close());
}

TEST_F(PdfDocumentTest, UnwritableFolderFailsAtOpen) {
    std::ofstream(dir_ / "plain-file") << "x";
    fs::create_directory(dir_ / "read-only");
    // The folder can be listed and entered, but nothing can be created in it.
    fs::permissions(dir_ / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* name;
        fs::path path;
    };
    std::vector<Case> cases = {
        {"missing folder", dir_ / "missing" / "deck.pdf"},
        {"a file where a folder should be", dir_ / "plain-file" / "deck.pdf"},
    };
    // Permission bits do not stop root.
    if (::geteuid() != 0) cases.push_back({"read-only folder", dir_ / "read-only" / "deck.pdf"});
    for (const Case& c : cases) {
        PdfDocument doc(1280, 720);
        auto opened = doc.Open(c.path.string());
        ASSERT_FALSE(opened) << c.name;
        EXPECT_NE(opened.error().find(c.path.string()), std::string::npos) << opened.error();
        EXPECT_NE(doc.systemError(), 0) << c.name;
        // After a failed Open the document acts as if it was never opened, so no page is counted.
        EXPECT_FALSE(doc.NewPage()) << c.name;
        EXPECT_EQ(doc.pageCount(), 0);
        EXPECT_TRUE(PartFiles(c.path.parent_path()).empty()) << c.name;
        EXPECT_FALSE(fs::exists(c.path)) << c.name;
    }
    fs::permissions(dir_ / "read-only", fs::perms::owner_all);
}

TEST_F(PdfDocumentTest, FailedCloseLeavesNoFile) {
    {
        // The folder goes away while pages are being made.
        const fs::path folder = dir_ / "exports";
        fs::create_directory(folder);
        PdfDocument doc(1280, 720);
        Fill(doc, folder / "deck.pdf", 2);
        // This deletes the partial file along with its folder. Close must report that and must not
        // create the folder again.
        fs::remove_all(folder);
        auto closed = doc.Close();
        ASSERT_FALSE(closed);
        EXPECT_NE(closed.error().find("deck.pdf"), std::string::npos) << closed.error();
        EXPECT_FALSE(fs::exists(folder));
    }
    {
        // The final name cannot be taken: the partial file must not stay behind.
        const fs::path path = dir_ / "taken.pdf";
        fs::create_directory(path);
        // A file inside keeps the directory from being replaced or removed as an empty one, so the
        // final name really is unavailable.
        std::ofstream(path / "keep") << "x";
        PdfDocument doc(1280, 720);
        Fill(doc, path, 1);
        EXPECT_FALSE(doc.Close());
        EXPECT_TRUE(PartFiles(dir_).empty());
        EXPECT_TRUE(fs::is_directory(path));
    }
}

// A file-size limit makes write() fail the way a full disk does.
TEST_F(PdfDocumentTest, WriteErrorAtCloseIsReported) {
    const fs::path path = dir_ / "big.pdf";
    PdfDocument doc(1280, 720);
    // Each of the 20 pages embeds its own copy of the JPEG, which takes the output past the 4096
    // bytes allowed below.
    Fill(doc, path, 20);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. When it is ignored, write() fails with EFBIG instead,
    // the code expected from systemError() below.
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so nothing but Close runs under it. The result is
    // checked after the limit is restored, since an ASSERT placed here could return with it still
    // in force.
    auto closed = doc.Close();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(closed);
    EXPECT_NE(closed.error().find("cannot write"), std::string::npos) << closed.error();
    EXPECT_EQ(doc.systemError(), EFBIG);
    EXPECT_TRUE(PartFiles(dir_).empty());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PdfDocumentTest, AbandonedExportKeepsThePreviousFile) {
    const fs::path path = dir_ / "deck.pdf";
    std::ofstream(path) << "previous export";
    {
        // The inner scope destroys the document without a Close, so its destructor has to remove
        // the partial file.
        PdfDocument doc(1280, 720);
        Fill(doc, path, 2);
    }
    EXPECT_TRUE(PartFiles(dir_).empty());
    EXPECT_EQ(Slurp(path), "previous export");
}

TEST_F(PdfDocumentTest, BadImagesAreRejectedAndTheDocumentStaysUsable) {
    const fs::path path = dir_ / "deck.pdf";
    PdfDocument doc(1280, 720);
    ASSERT_TRUE(doc.Open(path.string()));
    EXPECT_FALSE(doc.AddImageUnderlying(jpeg_)) << "no page yet";
    ASSERT_TRUE(doc.NewPage());
    // The last of the three is the real JPEG without its final 10 bytes: it starts correctly, so
    // checking the first bytes alone would let it through.
    for (const std::string& bad :
         {std::string(), std::string("not a jpeg at all"), jpeg_.substr(0, jpeg_.size() - 10)}) {
        auto added = doc.AddImageUnderlying(bad);
        ASSERT_FALSE(added);
        EXPECT_NE(added.error().find("JPEG"), std::string::npos) << added.error();
    }
    // The page opened before the three refusals still takes a picture, and the document can still
    // be closed.
    ASSERT_TRUE(doc.AddImageUnderlying(jpeg_));
    ASSERT_TRUE(doc.Close());
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(PdfDocumentTest, MisuseIsAnError) {
    PdfDocument notOpen(1280, 720);
    EXPECT_FALSE(notOpen.NewPage());
    EXPECT_FALSE(notOpen.Close());

    // An empty document is not a valid PDF: nothing is kept.
    PdfDocument empty(1280, 720);
    ASSERT_TRUE(empty.Open((dir_ / "empty.pdf").string()));
    // A second Open is refused while the first file is in progress. It must not leave a partial
    // file for other.pdf either, which the check after Close covers.
    EXPECT_FALSE(empty.Open((dir_ / "other.pdf").string()));
    EXPECT_FALSE(empty.Close());
    EXPECT_TRUE(PartFiles(dir_).empty());
    EXPECT_FALSE(fs::exists(dir_ / "empty.pdf"));

    // The constructor accepts any size, and Open is what refuses it: a zero width, a height of
    // 20000, and margins of 60 + 60 = 120 on a page of 100.
    for (auto [w, h, m] :
         {std::tuple{0.0f, 720.0f, Margins{}}, std::tuple{1280.0f, 20000.0f, Margins{}},
          std::tuple{100.0f, 100.0f, Margins{60, 0, 60, 0}}}) {
        PdfDocument doc(w, h, m);
        EXPECT_FALSE(doc.Open((dir_ / "odd.pdf").string())) << w << "x" << h;
        EXPECT_TRUE(PartFiles(dir_).empty());
    }
}

TEST_F(PdfDocumentTest, PlantedLinksAndFilesAreNeverWrittenThrough) {
    // Outside the folder the export writes into: what planted links point at.
    const fs::path exports = dir_ / "exports", outside = dir_ / "outside";
    fs::create_directories(exports);
    fs::create_directories(outside);
    std::ofstream(outside / "victim") << "keep me";
    const fs::path path = exports / "deck.pdf";
    // The partial file's name of earlier versions, and the final name itself.
    fs::create_symlink(outside / "victim", exports / "deck.pdf.part");
    fs::create_symlink(outside / "victim", path);
    // Like the real partial file's name but without the part between ".pdf." and ".part", so the
    // export must neither reuse nor overwrite it.
    std::ofstream(exports / ".deck.pdf.part") << "planted";

    PdfDocument doc(1280, 720);
    Fill(doc, path, 2);
    struct stat info {};
    // lstat looks at the name itself. stat would follow a link and report its target as a regular
    // file.
    ASSERT_EQ(::lstat(doc.partPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_nlink, 1u) << "a new file, not a second name of another";
    ASSERT_TRUE(doc.Close());

    EXPECT_EQ(Slurp(outside / "victim"), "keep me");
    EXPECT_FALSE(fs::is_symlink(path)) << "the link was replaced, not followed";
    EXPECT_TRUE(Slurp(path).starts_with("%PDF-"));
    EXPECT_EQ(Slurp(exports / ".deck.pdf.part"), "planted");
}

TEST_F(PdfDocumentTest, AbandonedPartFilesAreRemovedButNotOnesBeingWritten) {
    std::ofstream(dir_ / "outside") << "keep me";
    // What a killed export leaves: empty partial files, of this version and an earlier one.
    for (const char* name : {".a.pdf.Xy12z9.part", "b.pdf.part"}) std::ofstream(dir_ / name);
    // Near misses that must survive: a finished PDF, a name without ".pdf", a middle part of seven
    // characters where the removed file has six, and a link whose name does fit the pattern.
    const std::vector<std::string> keep = {"c.pdf", "notes.part", ".c.pdf.toolong.part",
                                           ".link.pdf.abcdef.part"};
    std::ofstream(dir_ / "c.pdf") << "%PDF-";
    std::ofstream(dir_ / "notes.part") << "x";
    std::ofstream(dir_ / ".c.pdf.toolong.part") << "x";
    fs::create_symlink(dir_ / "outside", dir_ / ".link.pdf.abcdef.part");
    // Stays open during the sweep below, so its partial file has a fitting name but is still in
    // use.
    PdfDocument live(1280, 720);
    Fill(live, dir_ / "live.pdf", 1);

    auto removed = RemoveAbandonedPartFiles(dir_.string());
    // Directory order is unspecified, so the list is sorted before it is compared.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{(dir_ / ".a.pdf.Xy12z9.part").string(),
                                                 (dir_ / "b.pdf.part").string()}));
    // symlink_status examines the link itself, so this would notice the link being removed even
    // though its target remains.
    for (const std::string& name : keep) EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / name)));
    EXPECT_EQ(Slurp(dir_ / "outside"), "keep me");
    EXPECT_TRUE(fs::exists(live.partPath())) << "a document still writing keeps its file";
    ASSERT_TRUE(live.Close());
    EXPECT_TRUE(fs::exists(dir_ / "live.pdf"));
    EXPECT_TRUE(RemoveAbandonedPartFiles((dir_ / "missing").string()).empty());
}

TEST_F(PdfDocumentTest, MovedDocumentKeepsItsFile) {
    const fs::path path = dir_ / "deck.pdf";
    PdfDocument first(1280, 720);
    Fill(first, path, 1);
    // The move has to carry over the open file and the page count, as second closes what first
    // opened.
    PdfDocument second = std::move(first);
    EXPECT_EQ(second.pageCount(), 1);
    EXPECT_TRUE(second.Close());
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace zarvo::pdf
