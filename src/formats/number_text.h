#pragma once
#include <string>
#include <string_view>

namespace lap {

// The classic single-precision number text: a sign position (blank or "-"), at most 7
// significant digits, no decimal point for whole values, no zero before the decimal point, then
// one blank; whole numbers from 10^7 up with all their digits, the smallest fractions in exponent
// form. 183 -> " 183 ", -0.5 -> "-.5 ", 1.5E-9 -> " 1.5E-09 ".
std::string numberText(float value);

// The same number always in exponent form, for a field too narrow for all the digits:
// 1E+30 -> " 1.000000E+30 " less its trailing zeros, " 1E+30 ".
std::string exponentNumberText(float value);

// The number at the start of a text: leading blanks, an optional sign, digits, a decimal point
// with digits and an optional exponent; reading stops at the first other character and a text
// without a number gives 0.
double readNumber(std::string_view text);

}  // namespace lap
