/*
 * Turns the program's command line into a LaunchOptions. parseLaunchOptions walks the words once.
 * Each long option either sets a flag or passes its value through one of the checkers above it.
 * Each checker accepts only the whole text, and only within its range. All other words are joined
 * into the command tail for the game. Only after every word is read are the combinations of
 * options checked, so the order the options come in does not matter. The first bad word or
 * combination ends parsing, with its message in error.
 */
#include "platform/launch/launch_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <cstdio>

namespace lap {

namespace {

// Succeeds only when the whole text is a decimal integer in [low, high]. from_chars takes neither
// blanks nor a '+', so " 5" and "+5" fail, while "-1" parses and then fails the range. When the
// text parses but is out of range, value has already been written before false comes back.
bool wholeNumber(const std::string& text, int low, int high, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Needs the fixed form HH:MM:SS, with two digits in each field. "7:30:15" fails on length.
// "07:30:15" gives 7*3600 + 30*60 + 15 = 27015. seconds is written only on success.
bool clockTime(const std::string& text, double& seconds) {
  int h = 0, m = 0, s = 0;
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  if (!wholeNumber(text.substr(0, 2), 0, 23, h) || !wholeNumber(text.substr(3, 2), 0, 59, m) ||
      !wholeNumber(text.substr(6, 2), 0, 59, s))
    return false;
  seconds = h * 3600 + m * 60 + s;
  return true;
}

// Needs MM-DD-YYYY with the year in 1980..2099, and the day must exist in that month. The table
// allows 29 in February, and the leap test then rejects 02-29-2027 (2027 % 4 == 3) but accepts
// 02-29-2028. The three start fields of machine change only when all checks pass.
bool calendarDate(const std::string& text, MachineOptions& machine) {
  int month = 0, day = 0, year = 0;
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
  if (!wholeNumber(text.substr(0, 2), 1, 12, month) || !wholeNumber(text.substr(3, 2), 1, 31, day) ||
      !wholeNumber(text.substr(6, 4), 1980, 2099, year))
    return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return false;
  machine.startYear = year;
  machine.startMonth = month;
  machine.startDay = day;
  return true;
}

// A Game number: any number the game itself would take (it is held in single precision).
bool gameNumber(const std::string& text, float& number) {
  // stod skips leading blanks and throws on text with no number or on overflow such as "1e400",
  // and the catch turns that into false. isfinite turns away "inf" and "nan". The 3.4e38 bound
  // keeps the cast to float within float's range.
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(value) || std::fabs(value) > 3.4e38) return false;
    number = static_cast<float>(value);
    return true;
  } catch (...) {
    return false;
  }
}

// A count of positions for --nodes: a whole number from 1 to 10^12.
bool positionCount(const std::string& text, uint64_t& value) {
  // The unsigned parse rejects a leading '-', and the range starts at 1. So a solvePositions that
  // is not 0 can only have come from --nodes.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value >= 1 && value <= 1000000000000ULL;
}

// A server's address as http://HOST[:PORT][/], with no path, user or query that could make the
// game's requests go anywhere but the Hall of Fame's routes.
bool serverAddress(const std::string& text) {
  // rfind at position 0 is a starts-with test. Text longer than 200 characters is refused.
  constexpr std::string_view kScheme = "http://";
  if (text.rfind(kScheme, 0) != 0 || text.size() > 200) return false;
  std::string_view rest = std::string_view(text).substr(kScheme.size());
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return false;
  return std::all_of(rest.begin(), rest.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

// Accepts (0, 3600]. A NaN fails the value > 0 test, and "inf" fails the upper bound. value is
// assigned before the checks, so it can change even when false is returned.
bool seconds(const std::string& text, double& value) {
  try {
    size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size() && value > 0 && value <= 3600;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string usageText() {
  return "Usage: lapidora [options] [/S mode] [/L digit] [/NS] [/BW] [/PN] [/DE]\n"
         "Lay 72 stones on a 12 x 8 board, each matching its neighbours by symbol or pattern.\n"
         "\n"
         "Options:\n"
         "  --headless            run without a window, driven by a script (with --script)\n"
         "  --script FILE         the headless player's script\n"
         "  --no-mouse            play as if no mouse were present\n"
         "  --clock HH:MM:SS      the time of day at the start (default: the system's; headless 12:00:00)\n"
         "  --date MM-DD-YYYY     the date at the start (default: the system's; headless 01-01-2027)\n"
         "  --scale N             window size: N times 640 pixels across (1-8; default: as the\n"
         "                        window was left, or nine tenths of the desktop's height)\n"
         "  --fullscreen          start in fullscreen (Alt+Enter or F11 toggles it)\n"
         "  --square-pixels       show the 640 x 350 screen unstretched instead of at 4:3\n"
         "  --volume 0-100        sound volume (default: as kept, else 50)\n"
         "  --stones-at-once      show a stone laid at once, its match tune after it\n"
         "  --printer PATH        file the help text is printed to (default lapidora.prn)\n"
         "  --server URL          send finished games to the shared Hall of Fame at URL\n"
         "                        (http://HOST:PORT of a lapidora-server)\n"
         "  --solve N             search the best game for Game number N and print its score\n"
         "  --time SECONDS        with --solve: CPU seconds each of the two search threads takes\n"
         "                        (default 10, at most 3600)\n"
         "  --nodes N             with --solve: instead of a time, evaluate N positions in each\n"
         "                        thread; the same N gives the same game on every run\n"
         "  --out FILE            with --solve: write the game as a saved game (menu 6 loads it)\n"
         "  --help, --version     this text; the version\n"
         "\n"
         "The window keeps its size, place, fullscreen, scaling, volume, sounds and when laid\n"
         "stones show (menu key O) in ${XDG_CONFIG_HOME:-~/.config}/lapidora/options.conf;\n"
         "--scale, --fullscreen, --square-pixels, --volume and --stones-at-once win over them\n"
         "for the run and are not kept.\n"
         "\n"
         "Game switches (any case, anywhere): /S mode  display mode; /L digit  load set-up file\n"
         "settings.lp<digit>; /NS  no sound; /BW  black and white; /PN  play the next game;\n"
         "/DE  start the demo.\n";
}

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments) {
  LaunchOptions options;
  bool optionsEnded = false;
  std::string tail;
  // Stores the message and returns a copy of the options as parsed so far. Each caller returns it
  // at once, so the first fault is the only one reported.
  auto fail = [&](const std::string& message) {
    options.error = message;
    return options;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Words not starting with "--", and every word after a bare "--", go to the tail joined by
    // single blanks. So "/S 3" reaches the game as "/S 3", and a second "--" becomes part of the
    // tail.
    if (optionsEnded || argument.rfind("--", 0) != 0) {
      tail += (tail.empty() ? "" : " ") + argument;
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Splits at the first '=': "--scale=3" gives the name "scale" and the value "3". "--scale="
    // gives an empty value that still counts as given.
    std::string name = argument.substr(2);
    std::string value;
    bool hasValue = false;
    if (const size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
      hasValue = true;
    }
    // An inline value wins. Otherwise the next word is taken whatever it looks like, so "--script
    // --help" sets the script path to "--help". This fails only when no word is left.
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= arguments.size()) return false;
      value = arguments[++i];
      return true;
    };
    // Flags take no value, so "--help=yes" is reported as a bad value.
    auto flag = [&](bool& target) {
      if (hasValue) return false;
      target = true;
      return true;
    };
    bool ok = true;
    bool noMouse = false;
    // Repeating an option is allowed, and the last value wins. The comma and && forms below assign
    // a field only after the earlier checks in the same line have passed. The *Given fields record
    // whether that option's value parsed.
    if (name == "help") ok = flag(options.help);
    else if (name == "version") ok = flag(options.version);
    else if (name == "headless") ok = flag(options.headless);
    else if (name == "fullscreen") ok = flag(options.window.fullscreen);
    else if (name == "square-pixels") ok = flag(options.window.squarePixels);
    else if (name == "stones-at-once") ok = flag(options.window.stonesAtOnce);
    else if (name == "no-mouse") {
      // The mouse is switched off even when the flag check fails, but a failed check ends parsing
      // at once anyway.
      ok = flag(noMouse);
      options.machine.mouse = false;
    } else if (name == "script") ok = takeValue() && !value.empty() && (options.scriptPath = value, true);
    else if (name == "clock") ok = options.clockGiven = takeValue() && clockTime(value, options.machine.clockStartSeconds);
    else if (name == "date") ok = options.dateGiven = takeValue() && calendarDate(value, options.machine);
    else if (name == "scale") ok = takeValue() && wholeNumber(value, 1, 8, options.window.scale);
    else if (name == "volume") ok = options.window.volumeGiven = takeValue() && wholeNumber(value, 0, 100, options.machine.volumePercent);
    else if (name == "printer") ok = takeValue() && !value.empty() && (options.machine.printerPath = value, true);
    else if (name == "server") ok = takeValue() && serverAddress(value) && (options.server = value, true);
    else if (name == "solve") ok = takeValue() && gameNumber(value, options.solveNumber) && (options.solve = true);
    else if (name == "time") ok = options.solveTimeGiven = takeValue() && seconds(value, options.solveSeconds);
    else if (name == "nodes") ok = takeValue() && positionCount(value, options.solvePositions);
    else if (name == "out") ok = takeValue() && !value.empty() && (options.solveOut = value, true);
    else return fail("lapidora: unknown option --" + name + " (see lapidora --help)");
    // Any option whose checker or value-taking failed stops here, naming the option.
    if (!ok) return fail("lapidora: bad value for --" + name + " (see lapidora --help)");
  }
  // These checks run after the loop so that they see every option. --help or --version excuse
  // --headless without a script.
  if (options.headless && options.scriptPath.empty() && !options.help && !options.version)
    return fail("lapidora: --headless needs --script FILE");
  // solvePositions is 0 unless --nodes was given and valid, so a nonzero count means --nodes was
  // used.
  if (!options.solve && (!options.solveOut.empty() || options.solveTimeGiven || options.solvePositions != 0))
    return fail("lapidora: --time, --nodes and --out go with --solve");
  if (options.solveTimeGiven && options.solvePositions != 0)
    return fail("lapidora: --time and --nodes do not go together");
  if (options.solve && options.headless) return fail("lapidora: --solve does not go with --headless");
  if (!options.headless && !options.scriptPath.empty())
    return fail("lapidora: --script goes with --headless");
  // The tail is stored only when the whole command line was accepted.
  options.commandTail = tail;
  return options;
}

}  // namespace lap
