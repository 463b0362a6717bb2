#pragma once

#include <string_view>

namespace zarvo::text {

// True for empty text and text made only of characters Unicode classes as white space
// (tabs, line breaks, no-break spaces, ideographic space, ...). Invalid UTF-8 is not blank.
bool IsBlank(std::string_view utf8);

}  // namespace zarvo::text
