/*
 * Chooses the folder for the app's data, makes it on request, and strips user text down to a file
 * name stem. The choice falls from the configured path to the environment and then to the home
 * folder. Creation errors travel back as an errno value and end in the log. The stem filter works
 * on decoded characters and does not touch the disk.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/text/Utf8.h"

namespace zarvo::storage {
namespace {

// The same set text::IsBlank treats as white space.
bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsForbiddenInName(std::uint32_t c) {
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
        case '/':
        case '\\':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            return false;
    }
}

std::string HomeFolder() {
    // An empty HOME counts as unset, and the password database entry of the real user id is asked
    // instead.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// mkdir -p, each created folder private to the user.
bool MakeFolders(const std::string& path, int& err) {
    // Starting at 1 keeps the leading slash of an absolute path from giving an empty prefix.
    // "/a/b" makes "/a" at 2, then "/a/b" at 4, the end of the path.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string prefix = path.substr(0, at);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            err = errno;
            return false;
        }
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so this check decides
    // whether the path ends in a folder.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        err = errno;
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        err = ENOTDIR;
        return false;
    }
    return true;
}

}  // namespace

std::string PersistentDataPath(const std::string& configured, bool create) {
    std::string path = configured;
    if (path.empty()) {
        // XDG: a relative value is invalid and is ignored.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        if (xdg && xdg[0] == '/')
            path = std::string(xdg) + "/zarvo";
        else
            path = HomeFolder() + "/.local/share/zarvo";
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    int err = 0;
    if (create && !MakeFolders(path, err))
        engine::Log::Error("Data folder " + path + " cannot be made: " +
                           std::error_code(err, std::generic_category()).message());
    return path;
}

std::string SafeFileStem(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::uint32_t c = 0;
        const std::size_t length = text::DecodeUtf8Character(text, c);
        if (length == 0) {
            // Dropping a single byte lets decoding resume at the next possible character.
            text.remove_prefix(1);
            continue;
        }
        if (!IsWhiteSpace(c) && !IsForbiddenInName(c)) out.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    // Tested after filtering, since removal can produce these names: ". ." loses its space and
    // becomes "..".
    if (out == "." || out == "..") out.clear();
    return out;
}

}  // namespace zarvo::storage
