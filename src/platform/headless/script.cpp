/*
 * Turns script text into ScriptLine records for the headless machine, one command per line. Each
 * line is trimmed, and blank and '#' lines are skipped but still counted. The first word picks the
 * command, and the rest is checked word by word with firstWord, readInt and readSeconds. Parsing
 * stops at the first bad line and records its number and a message in the result's error. Key and
 * burst lines name their keys through keyFromName.
 */
#include "platform/headless/script.h"

#include <cctype>
#include <charconv>
#include <map>

#include "formats/cp437.h"

namespace lap {

namespace {

// The longest wait of one line, in virtual seconds: a day.
constexpr double kLongestWait = 86400;
// The most characters one type line may hand over.
constexpr size_t kLongestTypedText = 1 << 20;

std::string trimmed(std::string_view text) {
  size_t start = 0, end = text.size();
  while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(start, end - start));
}

// Splits off the first word; the rest keeps its inner blanks.
std::string firstWord(std::string& rest) {
  // Example: "  key  ENTER ESC" gives "key" and leaves "ENTER ESC"; an empty rest gives an empty
  // word, which the callers' checks refuse.
  rest = trimmed(rest);
  const size_t blank = rest.find_first_of(" \t");
  std::string word = rest.substr(0, blank);
  rest = blank == std::string::npos ? "" : trimmed(rest.substr(blank));
  return word;
}

// Quotes are removed only as a pair around the whole text: a lone quote stays part of it, and ""
// becomes empty.
std::string unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

bool readInt(const std::string& word, int& value) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  // from_chars must use the whole word, so "12x", "+3" and numbers out of int range fail, while
  // "-4" is read.
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// A number of seconds from 0; whether it is at most a day is left to the caller to tell.
bool readSeconds(const std::string& word, double& value) {
  if (word.empty()) return false;
  try {
    size_t used = 0;
    // stod throws on text that is no number or is out of range, and the catch turns that into
    // false. Every character must be used, and negative values and NaN fail the test below.
    value = std::stod(word, &used);
    return used == word.size() && value >= 0;
  } catch (...) {
    return false;
  }
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<KeyPress> keyFromName(std::string_view name) {
  static const std::map<std::string, KeyPress> named = {
      {"SPACE", {false, ' '}},  {"ENTER", {false, 13}}, {"ESC", {false, 27}},
      {"BKSP", {false, 8}},     {"TAB", {false, 9}},    {"UP", {true, scan::kUp}},
      {"DOWN", {true, scan::kDown}}, {"LEFT", {true, scan::kLeft}}, {"RIGHT", {true, scan::kRight}},
      {"HOME", {true, scan::kHome}}, {"END", {true, scan::kEnd}},  {"PGUP", {true, scan::kPageUp}},
      {"PGDN", {true, scan::kPageDown}}, {"INS", {true, scan::kInsert}}, {"DEL", {true, scan::kDelete}},
  };
  // A single printable character, after conversion to CP437, is that key as typed. So "a" and "A"
  // stay distinct, "F" is the letter and not a function key, and a blank must be written SPACE.
  const std::string cp = utf8ToCp437(name);
  if (cp.size() == 1 && static_cast<unsigned char>(cp[0]) > ' ') return KeyPress{false, static_cast<unsigned char>(cp[0])};
  // Names match regardless of case: "enter" and "Enter" both give ENTER.
  const std::string word = upper(std::string(name));
  if (auto found = named.find(word); found != named.end()) return found->second;
  if (word.size() >= 2 && word[0] == 'F') {
    int n = 0;
    // "F1" to "F10" give scan::kF1 plus 0 to 9; "F0" and "F11" match nothing.
    if (readInt(word.substr(1), n) && n >= 1 && n <= 10) return KeyPress{true, scan::kF1 + n - 1};
  }
  // CTRL+ and one letter give its control code: CTRL+A is 1, CTRL+C is 3, CTRL+Z is 26.
  if (word.size() == 6 && word.rfind("CTRL+", 0) == 0 && word[5] >= 'A' && word[5] <= 'Z')
    return KeyPress{false, word[5] - 'A' + 1};
  return std::nullopt;
}

ParsedScript parseScript(std::string_view text) {
  static const std::map<std::string, ScriptCommand> commands = {
      {"key", ScriptCommand::Key},           {"burst", ScriptCommand::Burst},
      {"type", ScriptCommand::Type},
      {"click", ScriptCommand::Click},       {"move", ScriptCommand::Move},
      {"wheel", ScriptCommand::Wheel},
      {"wait", ScriptCommand::Wait},         {"wait-for", ScriptCommand::WaitFor},
      {"wait-for-pixel", ScriptCommand::WaitForPixel},
      {"expect", ScriptCommand::Expect},     {"expect-pixel", ScriptCommand::ExpectPixel},
      {"expect-pointer", ScriptCommand::ExpectPointer},
      {"screenshot", ScriptCommand::Screenshot}, {"dump-text", ScriptCommand::DumpText},
      {"sound-log", ScriptCommand::SoundLog}, {"fault", ScriptCommand::Fault},
      {"kill", ScriptCommand::Kill},         {"stop", ScriptCommand::Stop},
      {"memory-log", ScriptCommand::MemoryLog},
      {"final-text", ScriptCommand::FinalText}, {"final-screenshot", ScriptCommand::FinalScreenshot},
      {"quit", ScriptCommand::Quit},
  };
  static const std::map<std::string, std::optional<FileOp>> faultOps = {
      {"open", FileOp::Open},     {"read", FileOp::Read},     {"write", FileOp::Write},
      {"rename", FileOp::Rename}, {"delete", FileOp::Delete}, {"any", std::nullopt},
  };
  ParsedScript script;
  int number = 0;
  size_t start = 0;
  // The <= lets a last line without a newline be read, and the breaks at end == text.size() stop
  // after it; text ending in "\n" yields one more, empty, line that is skipped before the break.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string rest(text.substr(start, end - start));
    start = end + 1;
    // Every line is counted, blank and comment lines too, so an error names the line as it stands
    // in the file.
    ++number;
    // A CR before the newline is dropped, so CRLF files read the same.
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    if (trimmed(rest).empty() || trimmed(rest)[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    // Returning the script with its error ends parsing; the lines already parsed stay in it.
    auto fail = [&](const std::string& message) {
      script.error = ScriptError{number, message};
      return script;
    };
    const std::string word = firstWord(rest);
    auto found = commands.find(word);
    if (found == commands.end()) return fail("unknown command \"" + word + "\"");
    ScriptLine line;
    line.lineNumber = number;
    line.command = found->second;
    switch (line.command) {
      case ScriptCommand::Key:
      // Every remaining word must be a key name; key and burst are parsed alike and differ only in
      // how the machine presses them.
      case ScriptCommand::Burst: {
        if (rest.empty()) return fail(word + " needs at least one key name");
        while (!rest.empty()) {
          const std::string name = firstWord(rest);
          auto key = keyFromName(name);
          if (!key) return fail("unknown key name \"" + name + "\"");
          line.keys.push_back(*key);
        }
        break;
      }
      case ScriptCommand::Type: {
        // firstWord has already trimmed the rest, so quotes are the way to keep blanks at the
        // ends: type " hi " hands over a blank, h, i and a blank. Each CP437 byte becomes one
        // plain key.
        const std::string typed = utf8ToCp437(unquoted(rest));
        if (typed.empty()) return fail("type needs a text");
        if (typed.size() > kLongestTypedText) return fail("a type line holds at most 1048576 characters");
        for (unsigned char c : typed) line.keys.push_back({false, c});
        break;
      }
      case ScriptCommand::Click:
      case ScriptCommand::Move: {
        // X comes before Y here, unlike expect and wait-for, which take the row first.
        if (!readInt(firstWord(rest), line.x) || !readInt(firstWord(rest), line.y))
          return fail(word + " needs the pixel X and Y");
        // Only click may name a button; a move with a third word fails as too many words.
        if (line.command == ScriptCommand::Click && !rest.empty()) {
          const std::string button = firstWord(rest);
          if (button != "left" && button != "right") return fail("the button is left or right");
          line.leftButton = button == "left";
        }
        if (!rest.empty()) return fail("too many words");
        break;
      }
      case ScriptCommand::Wheel:
        // A negative count turns up the page; zero is refused.
        if (!readInt(firstWord(rest), line.count) || line.count == 0 || !rest.empty())
          return fail("wheel needs the notches turned, positive down the page");
        break;
      case ScriptCommand::Wait:
        if (!readSeconds(firstWord(rest), line.seconds) || !rest.empty())
          return fail("wait needs a number of seconds");
        if (line.seconds > kLongestWait) return fail("a wait is at most one day (86400 seconds)");
        break;
      case ScriptCommand::WaitFor:
      case ScriptCommand::Expect: {
        // Row before column: "expect 1 10 Score" looks for Score at row 1, column 10.
        if (!readInt(firstWord(rest), line.y) || !readInt(firstWord(rest), line.x) || line.y < 1 ||
            line.y > kTextRows || line.x < 1 || line.x > kTextColumns)
          return fail(word + " needs a row (1-25) and a column (1-80)");
        // The 3600-second default is wait-for's time-out; expect does not use it.
        line.seconds = 3600;
        std::string textPart = rest;
        if (line.command == ScriptCommand::WaitFor) {
          // An optional number of seconds closes the line, after the text.
          const size_t blank = rest.find_last_of(" \t");
          if (blank != std::string::npos) {
            double seconds = 0;
            // A last word that reads as seconds is the time-out, unless the text opens with a
            // quote that does not close just before it. "Level 2" 30 waits 30 s for Level 2;
            // "Level 2 30" ends in 30" and keeps the default; unquoted, Level 2 waits 2 s for
            // Level, so a text ending in a number must be quoted.
            if (readSeconds(rest.substr(blank + 1), seconds) && (rest.front() != '"' || rest[blank - 1] == '"')) {
              if (seconds > kLongestWait) return fail("a wait is at most one day (86400 seconds)");
              line.seconds = seconds;
              textPart = trimmed(rest.substr(0, blank));
            }
          }
        }
        line.text = unquoted(textPart);
        if (line.text.empty()) return fail(word + " needs a text");
        break;
      }
      case ScriptCommand::ExpectPixel:
        if (!readInt(firstWord(rest), line.x) || !readInt(firstWord(rest), line.y) ||
            !readInt(firstWord(rest), line.colour) || !rest.empty() || line.colour < 0 || line.colour > 15)
          return fail("expect-pixel needs X, Y and a colour number 0-15");
        break;
      case ScriptCommand::WaitForPixel: {
        line.seconds = 3600;
        const bool pixel = readInt(firstWord(rest), line.x) && readInt(firstWord(rest), line.y) &&
                           readInt(firstWord(rest), line.colour) && line.colour >= 0 && line.colour <= 15;
        // A fourth word must read as seconds, and the second !rest.empty() then refuses any fifth
        // word.
        if (!pixel || (!rest.empty() && !readSeconds(firstWord(rest), line.seconds)) || !rest.empty())
          return fail("wait-for-pixel needs X, Y, a colour number 0-15 and at most a number of seconds");
        if (line.seconds > kLongestWait) return fail("a wait is at most one day (86400 seconds)");
        break;
      }
      case ScriptCommand::ExpectPointer: {
        const std::string state = firstWord(rest);
        if ((state != "shown" && state != "hidden") || !rest.empty()) return fail("expect-pointer needs shown or hidden");
        // The shown or hidden state is kept in leftButton, true for shown.
        line.leftButton = state == "shown";
        break;
      }
      case ScriptCommand::Screenshot:
      case ScriptCommand::DumpText:
      case ScriptCommand::SoundLog:
      case ScriptCommand::MemoryLog:
      case ScriptCommand::FinalText:
      case ScriptCommand::FinalScreenshot:
        // The unquoted rest is the file name, so a quoted name may hold blanks.
        line.text = unquoted(rest);
        if (line.text.empty()) return fail(word + " needs a file name");
        break;
      case ScriptCommand::Fault: {
        auto op = faultOps.find(firstWord(rest));
        if (op == faultOps.end()) return fail("fault needs open, read, write, rename, delete or any");
        // "any" stores no operation, which the machine matches against every file operation.
        line.faultOp = op->second;
        if (!readInt(firstWord(rest), line.errorNumber) || line.errorNumber < 1 || line.errorNumber > 255)
          return fail("fault needs an error number 1-255");
        // When given, the count is how many matching operations report the error; without it the
        // ScriptLine's own default stands.
        if (!rest.empty() && (!readInt(firstWord(rest), line.count) || line.count < 1))
          return fail("the fault count is a whole number from 1");
        if (!rest.empty()) return fail("too many words");
        break;
      }
      case ScriptCommand::Kill: {
        auto op = faultOps.find(firstWord(rest));
        if (op == faultOps.end()) return fail("kill needs open, read, write, rename, delete or any");
        line.faultOp = op->second;
        // For kill, the count picks which matching operation ends the process: with 3, the third
        // one does.
        if (!rest.empty() && (!readInt(firstWord(rest), line.count) || line.count < 1))
          return fail("the kill count is a whole number from 1");
        if (!rest.empty()) return fail("too many words");
        break;
      }
      case ScriptCommand::Quit:
      case ScriptCommand::Stop:
        if (!rest.empty()) return fail(word + " takes nothing");
        break;
    }
    script.lines.push_back(line);
    if (end == text.size()) break;
  }
  return script;
}

}  // namespace lap
