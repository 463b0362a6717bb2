#include "platform/text/GeneralNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zarvo::text {

std::string GeneralNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15)) {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        return std::string(buffer, end.ptr);
    }
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string digits(buffer, end.ptr);  // "1e+20", "1.5e-07"
    const auto e = digits.find('e');
    const std::string mantissa = digits.substr(0, e);
    const char sign = digits[e + 1];
    int exponent = std::atoi(digits.c_str() + e + 2);
    std::string exp = std::to_string(exponent);
    if (exp.size() < 2) exp.insert(0, 2 - exp.size(), '0');
    return mantissa + "E" + sign + exp;
}

}  // namespace zarvo::text
