// Undoes URL escaping: %xx to its byte and, in query-style text, '+' to a blank.
#pragma once

#include <string>
#include <string_view>

namespace zarvo::services {

// A '%' not followed by two hex digits stays as it is.
std::string DecodeUrlComponent(std::string_view text, bool plusIsSpace);

}  // namespace zarvo::services
