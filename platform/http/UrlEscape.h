#pragma once

#include <string>
#include <string_view>

namespace zarvo::http {

// Escapes text for a URL path or query the way form encoding does: letters, digits and
// ( ) * - . _ ~ stay, a blank becomes '+', every other byte of the UTF-8 text becomes '%' and two
// lower-case hexadecimal digits. (curl's own escaping writes a blank as %20 and upper-case hex.)
std::string EscapeUrlText(std::string_view text);

}  // namespace zarvo::http
