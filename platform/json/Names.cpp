/*
 * Compares names byte by byte, folding only A to Z, and looks a name up in a list in two passes.
 */
#include "platform/json/Names.h"

namespace zarvo::json::detail {
namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::size_t MatchName(std::span<const std::string_view> names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return i;
    }
    // Runs only when no exact match exists: for names "ID", "id" the text "id" gives 1, not 0.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoringAsciiCase(names[i], name)) return i;
    }
    return names.size();
}

}  // namespace zarvo::json::detail
