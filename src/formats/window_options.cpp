/*
 * Writes the window options as commented "name = value" lines and reads them back, passing over
 * anything it does not understand. formatWindowOptions writes a size only when both sides are
 * positive, and a place only when placed is set. parseWindowOptions splits the text at LF and
 * trims blanks, tabs and CR. It matches names regardless of case and keeps the defaults for any
 * value it cannot read. Width and height, and x and y, are gathered as optional pairs, and each
 * pair is stored only when both halves were read, so a file holding only one of them leaves the
 * defaults.
 */
#include "formats/window_options.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace lap {

namespace {

// Longer lines are no lines of this file: a name and a number take a few dozen characters.
constexpr size_t kLongestLine = 200;

std::string_view trimmed(std::string_view text) {
  // CR is trimmed as a blank, so CR LF lines read like LF ones.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  // Each char goes through unsigned char, because tolower on a negative value other than EOF is
  // undefined.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A whole number with an optional sign, taken to [low, high]; no number for anything else.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone sign is no number.
  if (text.empty()) return std::nullopt;
  long long value = 0;
  // Any character other than a digit after the sign rejects the value, so "12.5" and "1 2" give
  // nothing.
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Beyond any range here: the digits after that change nothing.
    value = std::min(value * 10 + (c - '0'), 1'000'000'000'000LL);
  }
  if (negative) value = -value;
  // The cap at 10^12 keeps long long from overflowing on long digit runs, and the clamp then gives
  // low or high: "-99999999999999" for x gives -32767.
  return static_cast<int>(std::clamp<long long>(value, low, high));
}

std::optional<bool> onOff(std::string_view text) {
  const std::string word = lowered(text);
  if (word == "on" || word == "yes" || word == "true" || word == "1") return true;
  if (word == "off" || word == "no" || word == "false" || word == "0") return false;
  return std::nullopt;
}

const char* onOffText(bool on) { return on ? "on" : "off"; }

}  // namespace

std::string formatWindowOptions(const WindowOptions& o) {
  std::string text =
      "# Lapidora's window options, written by the game when they change and when it ends.\n"
      "# scaling: sharp (the 4:3 picture as large as it goes) or whole (whole multiples of its pixels)\n"
      "# square-pixels: the 640 x 350 screen unstretched; crt: scanlines and the phosphor's glow\n"
      "# stones-at-once: a laid stone shows at once and its match tune plays after it\n";
  // Appends one "name = value" line; switches are written as "on" or "off", words that onOff reads
  // back.
  const auto line = [&text](const char* name, const std::string& value) {
    text += name;
    text += " = ";
    text += value;
    text += '\n';
  };
  // A size of 0 is not written, so reading such a file back leaves width and height at 0.
  if (o.width > 0 && o.height > 0) {
    line("width", std::to_string(o.width));
    line("height", std::to_string(o.height));
  }
  if (o.placed) {
    line("x", std::to_string(o.x));
    line("y", std::to_string(o.y));
  }
  line("fullscreen", onOffText(o.fullscreen));
  line("scaling", o.scaling == Scaling::Whole ? "whole" : "sharp");
  line("square-pixels", onOffText(o.squarePixels));
  line("crt", onOffText(o.crt));
  line("volume", std::to_string(o.volume));
  line("tones", onOffText(o.tones));
  line("tunes", onOffText(o.tunes));
  line("fanfare", onOffText(o.fanfare));
  line("stones-at-once", onOffText(o.stonesAtOnce));
  return text;
}

WindowOptions parseWindowOptions(std::string_view text) {
  WindowOptions options;
  std::optional<int> width, height, x, y;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line needs no LF: end is npos there, and the whole rest of the text is taken.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The length is checked before trimming, so blanks count toward it.
    if (line.size() > kLongestLine) continue;
    line = trimmed(line);
    const size_t equals = line.find('=');
    // Comments are found after trimming, so an indented "#" still marks a comment line.
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
    // Only the name is lowered here; the switch and scaling words are lowered where they are read,
    // and digits have no case.
    const std::string name = lowered(trimmed(line.substr(0, equals)));
    const std::string_view value = trimmed(line.substr(equals + 1));
    const auto setNumber = [&](std::optional<int>& target, int low, int high) {
      // A value that fails to read leaves the earlier one, so only a later line that reads wins.
      if (const auto number = wholeNumber(value, low, high)) target = number;
    };
    const auto setSwitch = [&](bool& target) {
      if (const auto on = onOff(value)) target = *on;
    };
    if (name == "width") setNumber(width, 1, WindowOptions::kLargestWindow);
    else if (name == "height") setNumber(height, 1, WindowOptions::kLargestWindow);
    else if (name == "x") setNumber(x, -WindowOptions::kFarthestPlace, WindowOptions::kFarthestPlace);
    else if (name == "y") setNumber(y, -WindowOptions::kFarthestPlace, WindowOptions::kFarthestPlace);
    else if (name == "fullscreen") setSwitch(options.fullscreen);
    else if (name == "tones") setSwitch(options.tones);
    else if (name == "tunes") setSwitch(options.tunes);
    else if (name == "fanfare") setSwitch(options.fanfare);
    else if (name == "stones-at-once") setSwitch(options.stonesAtOnce);
    else if (name == "square-pixels") setSwitch(options.squarePixels);
    else if (name == "crt") setSwitch(options.crt);
    else if (name == "volume") {
      // The volume is clamped, so 150 gives 100 and -5 gives 0.
      if (const auto volume = wholeNumber(value, 0, 100)) options.volume = *volume;
    } else if (name == "scaling") {
      const std::string word = lowered(value);
      if (word == "sharp") options.scaling = Scaling::Sharp;
      // Any other word keeps the scaling as it was.
      if (word == "whole") options.scaling = Scaling::Whole;
    }
  }
  // A size is stored only as a pair; a width or height alone is dropped and both stay 0.
  if (width && height) {
    options.width = *width;
    options.height = *height;
  }
  if (x && y) {
    // placed is set only when both coordinates were read, which is the one case in which
    // formatWindowOptions writes x and y back.
    options.placed = true;
    options.x = *x;
    options.y = *y;
  }
  return options;
}

}  // namespace lap
