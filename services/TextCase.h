// ASCII letter-case helpers; the protocols involved only fold ASCII letters.
#pragma once

#include <string>
#include <string_view>

namespace zarvo::services {

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
std::string ToLowerAscii(std::string_view text);
std::string_view TrimSpaces(std::string_view text);

}  // namespace zarvo::services
