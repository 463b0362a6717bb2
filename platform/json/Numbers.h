// Number conversions shared by the readers and the writer.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace zarvo::json::detail {

// The value of a token that passed the JSON number grammar. Magnitudes beyond a double give
// +-infinity, tiny ones +-0, as a lenient reader would.
double ToDouble(std::string_view token);

// Shortest text that reads back to the same double; always with a '.' or an exponent so that it
// reads back as a double and not an integer. NaN is written as null and +-infinity as +-1e999.
void AppendDouble(std::string& out, double value);

template <std::integral I>
void AppendInteger(std::string& out, I value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace zarvo::json::detail
