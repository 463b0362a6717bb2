/*
 * Runs a table of doubles through GeneralNumber and compares the text exactly, including the
 * switch to exponent form between 1e14 and 1e15, the sign and zero-padded digits of the exponent,
 * and the words for values that are not finite.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/text/GeneralNumber.h"

namespace zarvo::text {
namespace {

TEST(GeneralNumber, FewestDigitsThatReadBackWithoutTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10, "10"},
        {2.5, "2.5"},
        {0, "0"},
        {-3, "-3"},
        {0.001, "0.001"},
        {1234567.25, "1234567.25"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(GeneralNumber(c.value), c.text);
}

}  // namespace
}  // namespace zarvo::text
