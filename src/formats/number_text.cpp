/*
 * Turns single-precision values into number text and reads numbers back from text. numberText
 * writes a sign position and then one of three forms: all digits of a large whole value, a fixed
 * form, or an exponent form. The fixed and exponent forms are built from the seven or fewer
 * significant digits that significantDigits finds. exponentNumberText always takes the exponent
 * form through exponentForm. readNumber scans the leading number itself and hands just that span
 * to strtod, after turning a D exponent letter into E.
 */
#include "formats/number_text.h"

#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace lap {

namespace {

constexpr int kDigits = 7;

// Decimal digits (without trailing zeros) and the power of ten of the first digit.
void significantDigits(float magnitude, std::string& digits, int& exponent) {
  char buffer[32];
  // Precision 6 in "%e" gives seven significant digits, rounded: 0.0015 prints as "1.500000e-03",
  // and the loop below keeps the digits before 'e' without the point.
  std::snprintf(buffer, sizeof buffer, "%.*e", kDigits - 1, static_cast<double>(magnitude));
  digits.clear();
  for (const char* p = buffer; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  // Every "%e" output has an 'e', so strchr finds it; trailing zeros are then stripped down to one
  // digit, so "1500000" becomes "15".
  exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// The exponent form after the sign position: "1.5E-09 ".
std::string exponentForm(std::string text, const std::string& digits, int exponent) {
  text += digits[0];
  if (digits.size() > 1) text.append(".").append(digits, 1);
  char power[16];
  // The exponent always has a sign and at least two digits: -9 gives "E-09" and 30 gives "E+30".
  std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + power + " ";
}

}  // namespace

std::string numberText(float value) {
  // Negative zero gets a blank sign, since value != 0 is false for it.
  std::string text(1, std::signbit(value) && value != 0 ? '-' : ' ');
  const float magnitude = std::fabs(value);
  if (magnitude == 0) return text + "0 ";
  if (!std::isfinite(magnitude)) return text + (std::isnan(magnitude) ? "NaN " : "Inf ");
  // A whole number keeps all its digits (every single from 10^7 on is whole).
  if (magnitude >= 1e7f) {
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
    return text + whole + " ";
  }
  std::string digits;
  int exponent = 0;
  significantDigits(magnitude, digits, exponent);
  const int count = static_cast<int>(digits.size());
  // For 0.0015 the digits are "15" with exponent -3, and 2 + 3 - 1 = 4 places after the point fit
  // in seven, so the fixed form ".0015" is used. For 1.5E-9, 2 + 9 - 1 = 10 places do not fit, so
  // it takes the exponent form.
  const bool fixed = exponent < kDigits && (exponent >= 0 || count - exponent - 1 <= kDigits);
  if (!fixed) return exponentForm(text, digits, exponent);
  // A fraction below 1 gets -exponent-1 zeros after the point and no zero before it.
  if (exponent < 0) return text + "." + std::string(-exponent - 1, '0') + digits + " ";
  // All digits lie before the point. For 183 (digits "183", exponent 2) nothing is added; for 1500
  // (digits "15", exponent 3) two zeros are added.
  if (count <= exponent + 1) return text + digits + std::string(exponent + 1 - count, '0') + " ";
  // Otherwise the point goes after exponent+1 digits: 12.5 has digits "125" and exponent 1, giving
  // "12.5".
  return text + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1) + " ";
}

std::string exponentNumberText(float value) {
  // Zero and the values without digits read the same in every form.
  if (value == 0 || !std::isfinite(value)) return numberText(value);
  std::string digits;
  int exponent = 0;
  significantDigits(std::fabs(value), digits, exponent);
  return exponentForm(std::string(1, std::signbit(value) ? '-' : ' '), digits, exponent);
}

double readNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissaDigits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++mantissaDigits;
  }
  // A lone sign or point with no digits reads as 0, the same as a text without a number.
  if (mantissaDigits == 0) return 0;
  size_t end = i;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      // An exponent letter counts only when digits follow it, so "5E" and "5E+" read as 5.
      end = j;
    }
  }
  std::string number(text.substr(start, end - start));
  for (char& c : number)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace lap
