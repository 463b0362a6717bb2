// Code the program loads when it is first needed: modules built beside the running program, so a
// run that never needs one never maps its libraries.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace zarvo::engine {

// The path of `fileName` in the running program's folder; empty when the program's own path
// cannot be read (a bare file name would have the loader search its library folders instead).
std::string BesideTheProgram(std::string_view fileName);

// Loads the module at `path` for good (never closed: the libraries behind it may keep threads and
// tables past any one call) and finds its `entry` symbol. A path without a folder is refused, not
// searched for. The error says why, in words that follow "could not be loaded".
std::expected<void*, std::string> OpenModuleEntry(const std::string& path, const char* entry);

}  // namespace zarvo::engine
