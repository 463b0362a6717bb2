// Outside bytes quoted in a log line: the line stays valid UTF-8 on one line, whatever the
// bytes were.
#pragma once

#include <string>
#include <string_view>

namespace zarvo::text {

// Well-formed characters other than control characters are kept; every other byte (controls,
// line breaks, bytes that are not valid UTF-8) becomes "\xNN", and a backslash "\\".
std::string EscapedForLog(std::string_view bytes);

// Well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates or
// values past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace zarvo::text
