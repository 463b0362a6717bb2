// Matching JSON member names to declared names: exact first, else ignoring ASCII letter case.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace zarvo::json::detail {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The index of the declared name `name` matches, or names.size() when none does.
std::size_t MatchName(std::span<const std::string_view> names, std::string_view name);

}  // namespace zarvo::json::detail
