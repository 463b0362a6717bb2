/*
 * Reads one folder from disk into a sorted, filtered and capped listing, and finds the folder
 * where browsing can start or resume. ListFolder and NearestExistingFolder first make their path
 * absolute, so that parents can be taken from its text alone. The disk queries use error codes
 * rather than exceptions, and a single entry whose status cannot be read is skipped.
 */
#include "app/FolderListing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/gallery/MediaCheck.h"

namespace zarvo::app {
namespace {

namespace fs = std::filesystem;

std::string Lower(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    // An error, such as a missing path, gives false instead of an exception.
    return fs::is_directory(path, ec);
}

// Absolute and plain; a path that cannot be resolved keeps its lexical form.
fs::path Resolved(const std::string& folder) {
    std::error_code ec;
    fs::path path = fs::canonical(folder, ec);
    if (ec) path = fs::absolute(folder, ec).lexically_normal();
    return path;
}

}  // namespace

bool FitsFilter(const std::string& fileName, std::optional<gallery::MediaType> accepted) {
    return !accepted || gallery::HasMediaExtension(fileName, *accepted);
}

std::expected<FolderListing, std::string> ListFolder(const std::string& folder,
                                                     std::optional<gallery::MediaType> accepted,
                                                     std::size_t limit) {
    const fs::path path = Resolved(folder);
    FolderListing listing;
    listing.path = path.string();
    // The parent path of "/" is "/" itself, so without this test the root would offer itself as
    // its parent.
    if (path.has_relative_path()) listing.parent = path.parent_path().string();

    std::error_code ec;
    fs::directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    if (ec) return std::unexpected(ec.message());
    std::vector<FolderEntry> entries;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return std::unexpected(ec.message());
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code statError;
        // Links count as what they point at; broken ones and other kinds of file are left out.
        const auto status = it->status(statError);
        if (statError) continue;
        if (fs::is_directory(status)) {
            entries.push_back({name, it->path().string(), true});
        } else if (fs::is_regular_file(status) && FitsFilter(name, accepted)) {
            entries.push_back({name, it->path().string(), false});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (a.folder != b.folder) return a.folder;
        const std::string la = Lower(a.name), lb = Lower(b.name);
        // Names that differ only in case are ordered by their bytes, "README" before "Readme", so
        // the order does not depend on how the disk returns them.
        return la != lb ? la < lb : a.name < b.name;
    });
    // The cut comes after the sort, so files go before any folder does. With a limit of 500, 730
    // entries keep the first 500 and leftOut is 230.
    if (entries.size() > limit) {
        listing.leftOut = entries.size() - limit;
        entries.resize(limit);
    }
    listing.entries = std::move(entries);
    return listing;
}

std::string StartFolder(const char* home) {
    // Tested first because a path cannot be built from a null pointer.
    if (home && *home) {
        const fs::path pictures = fs::path(home) / "Pictures";
        if (IsFolder(pictures)) return pictures.string();
        if (IsFolder(home)) return home;
    }
    return "/";
}

std::string NearestExistingFolder(const std::string& folder) {
    // Being absolute, the path ends at the root, which has no relative part and stops the loop. If
    // only /data is left of /data/a/b, it steps to /data/a, then to /data.
    fs::path path = Resolved(folder);
    while (!IsFolder(path) && path.has_relative_path()) path = path.parent_path();
    return IsFolder(path) ? path.string() : "/";
}

}  // namespace zarvo::app
