/*
 * Formats floats for text and JSON: the game's number text trimmed, and the shortest double that
 * reads back as the float.
 */
#include "server/numbers.h"

#include <charconv>
#include <cstdlib>

#include "formats/number_text.h"

namespace lap::server {

std::string plainNumber(float value) {
  std::string text = numberText(value);
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? "0" : text.substr(first, last - first + 1);
}

double shortestDouble(float value) {
  char digits[32];
  // One byte is held back for the terminator that strtod needs.
  const auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
  *end = '\0';
  return std::strtod(digits, nullptr);
}

}  // namespace lap::server
