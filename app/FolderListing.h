// What the window's file picker shows of a folder: its sub-folders, and the files that fit the
// open pick's filter. Hidden entries (names starting with a dot) are left out.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "platform/gallery/GalleryPicker.h"

namespace zarvo::app {

struct FolderEntry {
    std::string name;
    std::string path;  // absolute
    bool folder = false;
    bool operator==(const FolderEntry&) const = default;
};

struct FolderListing {
    std::string path;    // absolute, without "." or ".." parts or links
    std::string parent;  // "" at the root
    // Folders first, then files; each by name, ignoring case.
    std::vector<FolderEntry> entries;
    // Entries past the limit, not listed.
    std::size_t leftOut = 0;
};

// Whether a file of this name shows for a pick accepting `accepted` (none: any file): by the
// usual extensions of that kind, in any case.
bool FitsFilter(const std::string& fileName, std::optional<gallery::MediaType> accepted);

// The folder's entries, at most `limit` of them; an error text when the folder cannot be read.
std::expected<FolderListing, std::string> ListFolder(const std::string& folder,
                                                     std::optional<gallery::MediaType> accepted,
                                                     std::size_t limit = 500);

// Where browsing starts: `home`/Pictures when it is a folder, else `home`, else the root.
std::string StartFolder(const char* home);
// The folder itself or, when it is gone, the nearest one above it that is still there.
std::string NearestExistingFolder(const std::string& folder);

}  // namespace zarvo::app
