// The inside of a JSON string value: '"' and '\' escaped, control characters as \b \f \n \r \t
// or \u00xx (lower-case hex), every other byte (also non-ASCII UTF-8 and '/') unchanged.
#pragma once

#include <string>
#include <string_view>

namespace zarvo::json {

std::string Escape(std::string_view utf8);

namespace detail {
void AppendEscaped(std::string& out, std::string_view utf8);
}  // namespace detail

}  // namespace zarvo::json
