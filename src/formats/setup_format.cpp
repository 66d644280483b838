/*
 * Writes and reads the set-up file, whose values are separated by line ends or commas.
 * formatSetupFile writes each number as number text and the tune line as its text. parseSetupFile
 * walks one ItemReader through the same order. It clamps every number by its line with
 * setupNumberInRange and stops at the first missing item.
 */
#include "formats/setup_format.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>

#include "formats/number_text.h"

namespace lap {

namespace {

// Reads items one after another from a single position, so number and text must be called in the
// file's line order.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}
  // A number: line ends and blanks before it skipped, ending at a blank, comma or line end.
  bool number(double& value) {
    skip(" \t\r\n");
    if (pos_ >= text_.size()) return false;
    // A number also ends at a blank, so the blanks after it are skipped before endItem takes the
    // comma or line end closing the item.
    value = readNumber(take(" ,\r\n"));
    skip(" ");
    endItem();
    return true;
  }
  // A text: blanks before it skipped, ending at a comma or line end.
  bool text(std::string& value) {
    skip(" ");
    if (pos_ >= text_.size()) return false;
    // The tune may hold blanks, so only a comma or line end ends it; blanks before it are dropped,
    // those after it kept.
    value = std::string(take(",\r\n"));
    endItem();
    return true;
  }

 private:
  void skip(std::string_view chars) {
    while (pos_ < text_.size() && chars.find(text_[pos_]) != std::string_view::npos) ++pos_;
  }
  std::string_view take(std::string_view stops) {
    const size_t start = pos_;
    while (pos_ < text_.size() && stops.find(text_[pos_]) == std::string_view::npos) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  // Takes exactly one separator (a comma, CR LF, a lone CR or a lone LF), so an empty tune line
  // reads as an empty tune rather than skipping on to the next line.
  void endItem() {
    if (pos_ < text_.size() && text_[pos_] == ',') {
      ++pos_;
    } else if (pos_ < text_.size() && text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (pos_ < text_.size() && text_[pos_] == '\n') {
      ++pos_;
    }
  }
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::string formatSetupFile(const SetupValues& values) {
  std::string text;
  for (int line = 1; line <= kSetupLines; ++line)
    text += (line == kSetupTuneLine ? values.tune : numberText(static_cast<float>(values.numbers[line]))) + "\r\n";
  return text;
}

namespace {

double wholeWithin(double value, double lowest, double highest) {
  return std::clamp(std::trunc(value), lowest, highest);
}

}  // namespace

double setupNumberInRange(int line, double value) {
  // NaN is taken as 0 first, so a switch comes out -1 and every clamp below gets an ordered value.
  if (std::isnan(value)) value = 0;
  switch (line) {
    case 1: case 2: case 3: case 4: return wholeWithin(value, 0, 15);
    case 5: case 6: case 7: case 9: case 10: case 11: case 13: case 15: return value > 0 ? 1 : -1;
    // Kept within float's range, because formatSetupFile casts each number to float.
    case 8: return std::clamp(value, double(-FLT_MAX), double(FLT_MAX));
    case 12: return value > 0 ? 1 : 0;
    case 14: return wholeWithin(value, INT_MIN, INT_MAX);
    case 17: return wholeWithin(value, 0, 980);
    case 18: return std::clamp(value, 0.0, 999.0);
    case 19: return wholeWithin(value, -1, 1);
    default: return value;
  }
}

int parseSetupFile(std::string_view text, SetupValues& values) {
  ItemReader reader(text);
  for (int line = 1; line <= kSetupLines; ++line) {
    const bool read = line == kSetupTuneLine ? reader.text(values.tune) : reader.number(values.numbers[line]);
    // On a short file the lines before the missing one are already stored and clamped.
    if (!read) return line - 1;
    if (line != kSetupTuneLine) values.numbers[line] = setupNumberInRange(line, values.numbers[line]);
  }
  return kSetupLines;
}

std::optional<std::string> setupFileName(char key) {
  const unsigned char c = static_cast<unsigned char>(key);
  // Control bytes, the blank, DEL and higher bytes (the unsigned cast makes them 127 or more), and
  // the path or dot characters give no name. A letter is capitalised, so 'a' gives "settings.lpA".
  if (c <= ' ' || c >= 127 || c == '/' || c == '.' || c == '\\') return std::nullopt;
  return std::string("settings.lp") + static_cast<char>(std::toupper(c));
}

}  // namespace lap
