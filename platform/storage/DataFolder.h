// Where the app keeps files the user made (exports), and turning user text into a file name.
#pragma once

#include <string>
#include <string_view>

namespace zarvo::storage {

// `configured` (the settings' data folder) when set, else $XDG_DATA_HOME/zarvo (an absolute
// XDG_DATA_HOME only), else ~/.local/share/zarvo. Missing folders are created with mode 0700
// (unless `create` is false); when that fails the path is still returned (and the failure
// logged), so writing there fails with the reason.
std::string PersistentDataPath(const std::string& configured, bool create = true);

// A file name stem made from user text: every white-space character (as in text::IsBlank) is
// removed, and so is everything some common file system cannot hold in a name: '/', '\\',
// control characters (U+0000-U+001F, U+007F), ':', '*', '?', '"', '<', '>', '|', and bytes that
// are not valid UTF-8. Everything else, emoji included, is kept.
// Returns an empty string when nothing is left or only "." or ".." is: the caller picks a
// fallback name. The result never names a folder outside the one it is put in.
std::string SafeFileStem(std::string_view text);

}  // namespace zarvo::storage
