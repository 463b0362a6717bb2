// A floating-point number in its general text form: the fewest digits that read back as the same
// number, no trailing zeros, a point as the decimal separator whatever the locale. Plain digits
// below 1e15 ("10", "2.5", "0.001"), an exponent beyond ("1E+20", "1E-07").
#pragma once

#include <string>

namespace zarvo::text {

std::string GeneralNumber(double value);

}  // namespace zarvo::text
