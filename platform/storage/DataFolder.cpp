#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"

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

// Length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when the
// bytes are not one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeOne(std::string_view s, std::uint32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t length;
    std::uint32_t min;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, min = 0x80, out = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, min = 0x800, out = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, out = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        out = (out << 6) | (b & 0x3F);
    }
    if (out < min || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return 0;
    return length;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// mkdir -p, each created folder private to the user.
bool MakeFolders(const std::string& path, int& err) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string prefix = path.substr(0, at);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            err = errno;
            return false;
        }
    }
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
        const std::size_t length = DecodeOne(text, c);
        if (length == 0) {
            text.remove_prefix(1);
            continue;
        }
        if (!IsWhiteSpace(c) && !IsForbiddenInName(c)) out.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    if (out == "." || out == "..") out.clear();
    return out;
}

}  // namespace zarvo::storage
