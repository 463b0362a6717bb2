/*
 * Reads, replaces and sets aside whole files through POSIX calls, turning errno into text for the
 * caller. A replacement is written to a temporary file in the target's own folder, synced and
 * closed, and only then renamed over the target. Two guards, one for the descriptor and one for
 * the temporary name, undo the work on an early return. The one piece of state kept between calls
 * is the counter behind the temporary names.
 */
#include "platform/prefs/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace zarvo::prefs {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Sole owner of a descriptor; a negative fd_ means there is nothing to close.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now so the caller sees the error; close() can report a failed delayed write.
    int Close() {
        // The member is cleared before closing, even if close() fails, so the destructor cannot
        // close the same number again after another thread has been given it.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

  private:
    int fd_;
};

// Removes the temp file unless the write got as far as renaming it.
class TempFileGuard {
  public:
    explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
    ~TempFileGuard() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    // An empty path marks that nothing is left to remove.
    void Release() { path_.clear(); }

  private:
    std::string path_;
};

// write() may take fewer bytes than asked, so the accepted part is dropped and the rest tried
// again: 4 of 10 written leaves 6. On false, errno still holds the cause for the caller's message.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// lstat() does not follow links, so a dangling link counts as a taken name. An error other than
// ENOENT also counts as taken, because the name cannot be shown to be free.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

FileRead ReadWholeFile(const std::string& path) {
    FileRead result;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        // ENOTDIR means that a parent in the path is a plain file. The untouched result already
        // says Missing.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = FileRead::Status::Failed;
        result.error = ErrnoText(errno);
        return result;
    }
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileRead::Status::Failed;
            result.error = ErrnoText(errno);
            // Bytes read before the error are dropped, so a Failed result carries no partial
            // content.
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buf, static_cast<std::size_t>(n));
    }
    result.status = FileRead::Status::Read;
    return result;
}

std::expected<void, std::string> WriteFileAtomically(const std::string& path,
                                                     std::string_view bytes) {
    const fs::path target(path);
    fs::path folder = target.parent_path();
    // A bare file name has an empty parent, which could be neither created nor opened below.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return std::unexpected("cannot create folder '" + folder.string() + "': " + ec.message());

    // Unique per process and call, so two stores (or threads) never share a temp file.
    static std::atomic<unsigned> counter{0};
    // Staying in the target's folder avoids a rename across filesystems, which would fail. For
    // "a.json" in process 812 the first name is "a.json.tmp-812-0".
    const std::string temp =
        (folder / (target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1))))
            .string();
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd) return std::unexpected("cannot create '" + temp + "': " + ErrnoText(errno));
    // Created only after the exclusive open succeeded, so a file that already had this name is not
    // deleted.
    TempFileGuard guard(temp);

    if (!WriteAll(fd.get(), bytes))
        return std::unexpected("cannot write '" + temp + "': " + ErrnoText(errno));
    // Must come before the rename; otherwise a crash could leave the final name pointing at data
    // that never reached the disk.
    if (::fsync(fd.get()) != 0)
        return std::unexpected("cannot sync '" + temp + "': " + ErrnoText(errno));
    if (fd.Close() != 0) return std::unexpected("cannot close '" + temp + "': " + ErrnoText(errno));
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return std::unexpected("cannot replace '" + path + "': " + ErrnoText(errno));
    guard.Release();

    // Makes the rename itself durable. The new content is already in place, so a folder that
    // cannot be synced (some filesystems refuse) is not reported as a failed save.
    if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir)
        ::fsync(dir.get());
    return {};
}

std::expected<std::string, std::string> KeepAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + Timestamp();
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // link() refuses an existing name atomically; filesystems without hard links (and
        // folders) fall back to a checked rename.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // rename() would silently replace an existing file, so the name is checked once link() has
        // failed for another reason.
        if (Exists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return std::unexpected("cannot move '" + path + "' to '" + aside +
                               "': " + ErrnoText(errno));
    }
    return std::unexpected("too many kept copies of '" + path + "'");
}

}  // namespace zarvo::prefs
