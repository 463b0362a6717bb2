// A PDF file of picture pages (slide export). Pages are added one by one; the file appears under
// its name only when Close succeeds, so a failed or abandoned export never leaves a half-written
// file that looks complete.
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::pdf {

// Space kept free on each side of a page, in points.
struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class PdfDocument {
  public:
    // Page size in points (1/72 inch); every page has the same size.
    PdfDocument(float pageWidth, float pageHeight, Margins margins = {});
    // Without a successful Close, the partial file is removed.
    ~PdfDocument();
    PdfDocument(PdfDocument&&) noexcept;
    PdfDocument& operator=(PdfDocument&&) noexcept;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Creates the partial file at once, so an unwritable folder fails here, before any page is
    // made. Close renames it over `path`. The partial file is a new regular file of ours under a
    // unique hidden name in `path`'s folder (".<name>.XXXXXX.part", made with O_EXCL, so a link
    // or file planted there is never written through), locked while this document lives.
    std::expected<void, std::string> Open(const std::string& path);

    // Starts a page; the following images go on it.
    std::expected<void, std::string> NewPage();

    // Draws a JPEG on the current page beneath anything drawn later, scaled to fit inside the
    // margins with its aspect ratio kept and placed at the lower-left corner: an image of the
    // page's shape fills it, any other leaves a strip at the top or the right. The bytes are
    // embedded as they are (no re-encoding); they are checked to be a whole JPEG first.
    std::expected<void, std::string> AddImageUnderlying(std::string_view jpegBytes);

    // Writes and syncs the file, then renames it into place. Reports write errors (a full disk)
    // and a folder that went away; on failure no file is left under either name. The document
    // is finished afterwards either way.
    std::expected<void, std::string> Close();

    int pageCount() const;
    // The partial file's path while the document is open; empty before Open.
    std::string partPath() const;
    // The system's error number behind the last failure (ENOSPC for a full disk, EACCES...), 0
    // when the failure was not the system's.
    int systemError() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Removes the partial files that documents writing into `folder` left behind (an export killed
// half-way) and that no document is writing any more; links and other files are left alone.
// Returns the paths removed.
std::vector<std::string> RemoveAbandonedPartFiles(const std::string& folder);

}  // namespace zarvo::pdf
