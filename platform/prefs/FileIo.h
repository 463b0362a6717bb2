// File operations the preferences store needs: whole-file read, crash-safe replace, and keeping a
// damaged file aside for later inspection.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace zarvo::prefs {

struct FileRead {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string bytes;  // when Read
    std::string error;  // when Failed
};

// A path whose file (or a parent folder) does not exist is Missing, not Failed.
FileRead ReadWholeFile(const std::string& path);

// Writes a temp file next to `path`, syncs it, renames it over `path` and syncs the folder, so a
// crash leaves either the old or the new content. Missing parent folders are created. On failure
// the old file is untouched and no temp file is left behind.
std::expected<void, std::string> WriteFileAtomically(const std::string& path,
                                                     std::string_view bytes);

// Moves `path` to `<path>.corrupt-<YYYYMMDD-HHMMSS>` (local time), adding "-2", "-3"... when that
// name is taken; an earlier kept copy is never replaced. Returns the new name.
std::expected<std::string, std::string> KeepAside(const std::string& path);

}  // namespace zarvo::prefs
