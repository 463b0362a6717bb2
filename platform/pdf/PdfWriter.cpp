#include "platform/pdf/PdfWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <hpdf.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/image/JpegEncode.h"

namespace zarvo::pdf {
namespace {

// libharu's limits for a page side, in points.
constexpr float kMinPageSide = 3.0f;
constexpr float kMaxPageSide = 14400.0f;

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string HaruText(HPDF_STATUS code, HPDF_STATUS detail) {
    const char* what = nullptr;
    switch (code) {
        case HPDF_FAILD_TO_ALLOC_MEM:
            what = "out of memory";
            break;
        case HPDF_FILE_IO_ERROR:
            what = "file input/output error";
            break;
        case HPDF_INVALID_IMAGE:
        case HPDF_INVALID_JPEG_DATA:
            what = "invalid JPEG data";
            break;
        case HPDF_UNSUPPORTED_JPEG_FORMAT:
            what = "unsupported JPEG format";
            break;
        case HPDF_PAGE_INVALID_SIZE:
            what = "invalid page size";
            break;
        default:
            break;
    }
    char code_text[48];
    std::snprintf(code_text, sizeof code_text, "libharu error 0x%04lX/%lu", code, detail);
    return what ? std::string(what) + " (" + code_text + ")" : std::string(code_text);
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken; a call
// interrupted by a signal is repeated. `err` is set only on failure. A size of 0 succeeds without
// a call.
bool WriteAll(int fd, const unsigned char* data, std::size_t size, int& err) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The partial file's name for `path`: hidden (no file list shows it as a presentation) and
// unique, in the same folder so that the final rename stays on one file system.
constexpr std::string_view kPartSuffix = ".part";
std::string PartTemplate(const std::string& path) {
    const std::filesystem::path p(path);
    const std::filesystem::path folder = p.parent_path();
    // Appended piece by piece: g++ 12 at -O3 reports a false overlap for "." + string.
    std::string name = ".";
    name += p.filename().string();
    name += ".XXXXXX";
    name += kPartSuffix;
    return folder.empty() ? name : (folder / name).string();
}

// Names that PartTemplate makes, and the "<name>.pdf.part" of earlier versions.
bool IsPartName(std::string_view name) {
    if (!name.ends_with(kPartSuffix)) return false;
    if (name.ends_with(".pdf.part")) return true;
    name.remove_suffix(kPartSuffix.size());
    return name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.' &&
           name.substr(0, name.size() - 7).ends_with(".pdf");
}

// Makes a finished rename survive a crash; some file systems cannot sync a folder, which is fine.
void SyncFolderOf(const std::string& path) {
    // (Not `folder = "."`: g++ 12 at -O3 reports a false overlap in that assignment.)
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "out.pdf" has an empty parent, which open() would refuse, so the current
    // folder stands in.
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

struct PdfDocument::State {
    enum class Phase { New, Open, Finished };

    float pageWidth, pageHeight;
    Margins margins;
    HPDF_Doc doc = nullptr;
    HPDF_Page page = nullptr;
    Phase phase = Phase::New;
    int pages = 0;
    int fd = -1;
    int systemError = 0;
    std::string path, partPath;
    // The first error libharu reported; the document is unusable from then on.
    std::string error;

    // libharu keeps `this` for its error callback, so a State must not change its address. It is
    // therefore not copyable and lives behind a unique_ptr, and moving a PdfDocument moves just
    // the pointer. A null `doc` is reported by Open.
    State(float w, float h, Margins m) : pageWidth(w), pageHeight(h), margins(m) {
        doc = HPDF_New(&State::OnError, this);
    }
    ~State() {
        // Removes the partial file of a document never closed; after a successful Close this does
        // nothing.
        Abandon();
        if (doc) HPDF_Free(doc);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // libharu's default handler would longjmp or abort; record the error and let the failing
    // call return its status instead.
    static void OnError(HPDF_STATUS code, HPDF_STATUS detail, void* user) {
        auto* self = static_cast<State*>(user);
        // Reading the saved document reports its end through the error path.
        if (code == HPDF_STREAM_EOF) return;
        // Keeps the first error, so that later ones cannot hide the cause.
        if (self->error.empty()) self->error = HaruText(code, detail);
    }

    // The phase is tested before the error, so a closed document says so even if it had also
    // failed.
    std::expected<void, std::string> Usable(bool needPage) const {
        if (phase == Phase::New) return std::unexpected("PDF document is not open");
        if (phase == Phase::Finished) return std::unexpected("PDF document is already closed");
        if (!error.empty()) return std::unexpected("PDF document failed earlier: " + error);
        if (needPage && !page) return std::unexpected("PDF document has no page yet");
        return {};
    }

    // Drops the partial file; the document cannot be used afterwards.
    void Abandon() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        // Only in phase Open is the file ours: before, open() may have failed on a file of that
        // name, and afterwards it has been renamed or removed. A second call is therefore
        // harmless.
        if (phase == Phase::Open) ::unlink(partPath.c_str());
        phase = Phase::Finished;
    }

    std::unexpected<std::string> Fail(std::string what, int err = 0) {
        systemError = err;
        Abandon();
        return std::unexpected(std::move(what));
    }

    std::expected<void, std::string> WriteAndPlace() {
        if (HPDF_SaveToStream(doc) != HPDF_OK)
            return Fail("cannot lay out PDF " + path + ": " + error);
        std::array<unsigned char, 64 * 1024> chunk;
        for (;;) {
            HPDF_UINT32 size = chunk.size();
            const HPDF_STATUS status = HPDF_ReadFromStream(doc, chunk.data(), &size);
            if (status != HPDF_OK && status != HPDF_STREAM_EOF)
                return Fail("cannot lay out PDF " + path + ": " + HaruText(status, 0));
            int err = 0;
            if (!WriteAll(fd, chunk.data(), size, err))
                return Fail("cannot write " + partPath + ": " + ErrnoText(err), err);
            if (status == HPDF_STREAM_EOF) break;
        }
        // Delayed write errors (a full disk on a network or copy-on-write file system) show up
        // at fsync or close at the latest.
        if (::fsync(fd) != 0) {
            const int err = errno;
            return Fail("cannot write " + partPath + ": " + ErrnoText(err), err);
        }
        // Renamed while still open and locked, so that no clean-up takes the finished file for
        // an abandoned one. rename replaces a link planted at `path` itself, never the file it
        // points to.
        if (::rename(partPath.c_str(), path.c_str()) != 0) {
            const int err = errno;
            return Fail("cannot move " + partPath + " to " + path + ": " + ErrnoText(err), err);
        }
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0) {
            const int err = errno;
            ::unlink(path.c_str());
            return Fail("cannot write " + path + ": " + ErrnoText(err), err);
        }
        phase = Phase::Finished;
        SyncFolderOf(path);
        return {};
    }
};

PdfDocument::PdfDocument(float pageWidth, float pageHeight, Margins margins)
    : state_(std::make_unique<State>(pageWidth, pageHeight, margins)) {}

// Defaulted here because unique_ptr needs the complete State to destroy it.
PdfDocument::~PdfDocument() = default;
PdfDocument::PdfDocument(PdfDocument&&) noexcept = default;
PdfDocument& PdfDocument::operator=(PdfDocument&&) noexcept = default;

std::expected<void, std::string> PdfDocument::Open(const std::string& path) {
    if (!state_) return std::unexpected("PDF document was moved from");
    State& s = *state_;
    if (s.phase != State::Phase::New) return std::unexpected("PDF document was opened before");
    if (!s.doc) return std::unexpected("cannot start a PDF document: out of memory");
    if (path.empty()) return std::unexpected("no file name for the PDF document");
    const Margins& m = s.margins;
    const bool sizeOk = s.pageWidth >= kMinPageSide && s.pageWidth <= kMaxPageSide &&
                        s.pageHeight >= kMinPageSide && s.pageHeight <= kMaxPageSide;
    if (!sizeOk || m.left < 0 || m.right < 0 || m.top < 0 || m.bottom < 0 ||
        m.left + m.right >= s.pageWidth || m.top + m.bottom >= s.pageHeight)
        return std::unexpected("page size " + std::to_string(s.pageWidth) + " x " +
                               std::to_string(s.pageHeight) +
                               " pt with these margins is not usable");

    s.path = path;
    std::string part = PartTemplate(path);
    // mkostemps creates with O_CREAT | O_EXCL: an existing name, a link included, is never
    // opened, and the file is new, regular and ours (mode 0600).
    s.fd = ::mkostemps(part.data(), static_cast<int>(kPartSuffix.size()), O_CLOEXEC);
    if (s.fd < 0) {
        s.systemError = errno;
        return std::unexpected("cannot create the partial file for " + path + ": " +
                               ErrnoText(s.systemError));
    }
    s.partPath = std::move(part);
    // Held until the file is complete, so that a clean-up never removes a file being written.
    ::flock(s.fd, LOCK_EX | LOCK_NB);
    s.phase = State::Phase::Open;
    HPDF_SetInfoAttr(s.doc, HPDF_INFO_CREATOR, "Zarvo");
    return {};
}

std::expected<void, std::string> PdfDocument::NewPage() {
    if (!state_) return std::unexpected("PDF document was moved from");
    State& s = *state_;
    if (auto ok = s.Usable(false); !ok) return ok;
    HPDF_Page page = HPDF_AddPage(s.doc);
    if (!page || HPDF_Page_SetWidth(page, s.pageWidth) != HPDF_OK ||
        HPDF_Page_SetHeight(page, s.pageHeight) != HPDF_OK)
        return std::unexpected("cannot add a PDF page: " + s.error);
    // Page and count change only once the new page has its size.
    s.page = page;
    ++s.pages;
    return {};
}

std::expected<void, std::string> PdfDocument::AddImageUnderlying(std::string_view jpegBytes) {
    if (!state_) return std::unexpected("PDF document was moved from");
    State& s = *state_;
    if (auto ok = s.Usable(true); !ok) return ok;
    int w = 0, h = 0;
    // libharu takes a truncated JPEG without complaint and returns NULL for other bad data
    // without reporting it, so the bytes are checked here.
    if (jpegBytes.size() > UINT_MAX || !image::IsValidJpeg(jpegBytes, &w, &h))
        return std::unexpected("not a complete JPEG image (" + std::to_string(jpegBytes.size()) +
                               " bytes)");
    HPDF_Image image =
        HPDF_LoadJpegImageFromMem(s.doc, reinterpret_cast<const HPDF_BYTE*>(jpegBytes.data()),
                                  static_cast<HPDF_UINT>(jpegBytes.size()));
    if (!image) {
        std::string why = s.error.empty() ? "libharu rejected the JPEG" : s.error;
        // A rejected image changes nothing in the document; later pages may still succeed.
        s.error.clear();
        HPDF_ResetError(s.doc);
        return std::unexpected("cannot embed the JPEG image: " + why);
    }

    // The side that limits the fit gets the area's exact length, so an image of the page's
    // shape covers it to the edge.
    const Margins& m = s.margins;
    const double areaW = s.pageWidth - m.left - m.right;
    const double areaH = s.pageHeight - m.top - m.bottom;
    double drawW, drawH;
    if (areaW * h <= areaH * w) {
        drawW = areaW;
        drawH = std::min(areaH, areaW * h / w);
    } else {
        drawH = areaH;
        drawW = std::min(areaW, areaH * w / h);
    }
    if (HPDF_Page_DrawImage(s.page, image, m.left, m.bottom, static_cast<HPDF_REAL>(drawW),
                            static_cast<HPDF_REAL>(drawH)) != HPDF_OK)
        return std::unexpected("cannot draw the JPEG image: " + s.error);
    return {};
}

std::expected<void, std::string> PdfDocument::Close() {
    if (!state_) return std::unexpected("PDF document was moved from");
    State& s = *state_;
    // An unusable document is given up here, even one never opened, which Open then refuses. After
    // a successful Close a second call reports an error but leaves the finished file in place.
    if (auto ok = s.Usable(false); !ok) {
        s.Abandon();
        return ok;
    }
    // Fail also removes the empty partial file made by Open.
    if (s.pages == 0) return s.Fail("PDF document " + s.path + " has no pages");
    return s.WriteAndPlace();
}

int PdfDocument::pageCount() const {
    return state_ ? state_->pages : 0;
}

std::string PdfDocument::partPath() const {
    return state_ ? state_->partPath : std::string();
}

int PdfDocument::systemError() const {
    return state_ ? state_->systemError : 0;
}

std::vector<std::string> RemoveAbandonedPartFiles(const std::string& folder) {
    std::vector<std::string> removed;
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return removed;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return removed;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (IsPartName(entry->d_name)) names.emplace_back(entry->d_name);
    for (const std::string& name : names) {
        // Not through a link; only a regular file that no document holds locked.
        const int fd =
            ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dirFd, name.c_str(), 0) == 0)
            removed.push_back((std::filesystem::path(folder) / name).string());
        ::close(fd);
    }
    ::closedir(dir);  // closes dirFd too
    return removed;
}

}  // namespace zarvo::pdf
