#pragma once
#include <string>
#include <string_view>

namespace lap {

// The classic single-precision number text: a sign position (blank or "-"), at most 7
// significant digits, no decimal point for whole values, no zero before the decimal point,
// exponent form from 10^7 up, then one blank. 183 -> " 183 ", -0.5 -> "-.5 ".
std::string numberText(float value);

// The number at the start of a text: leading blanks, an optional sign, digits, a decimal point
// with digits and an optional exponent; reading stops at the first other character and a text
// without a number gives 0.
double readNumber(std::string_view text);

}  // namespace lap
