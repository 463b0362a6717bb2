#include "platform/json/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace zarvo::json::detail {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether an out-of-range token is too large (rather than too small): the power of ten of its
// first significant digit decides, since only extreme exponents leave the range of a double.
bool IsHuge(std::string_view token) {
    std::size_t i = token.front() == '-' ? 1 : 0;
    std::int64_t magnitude = 0;  // decimal exponent of the first significant digit, plus one
    bool significant = false;
    for (; i < token.size() && IsDigit(token[i]); ++i) {
        if (token[i] != '0') significant = true;
        if (significant) ++magnitude;
    }
    if (i < token.size() && token[i] == '.') {
        for (++i; i < token.size() && IsDigit(token[i]); ++i) {
            if (significant) continue;
            if (token[i] != '0')
                significant = true;
            else
                --magnitude;
        }
    }
    std::int64_t exponent = 0;
    if (i < token.size()) {  // 'e' or 'E'
        ++i;
        const bool negative = token[i] == '-';
        if (token[i] == '-' || token[i] == '+') ++i;
        for (; i < token.size(); ++i) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (token[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

}  // namespace

double ToDouble(std::string_view token) {
    double value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc::result_out_of_range) {
        value = IsHuge(token) ? std::numeric_limits<double>::infinity() : 0.0;
        if (token.front() == '-') value = -value;
    }
    return value;
}

void AppendDouble(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "null";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-1e999" : "1e999";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace zarvo::json::detail
