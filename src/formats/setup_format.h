#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lap {

constexpr int kSetupLines = 19;
constexpr int kSetupTuneLine = 16;  // the only line that holds a text: the current tune

// The values of a set-up file by line, 1-19: numbers, and on line 16 the tune.
struct SetupValues {
  std::array<double, kSetupLines + 1> numbers{};  // by line; the tune's line is not used
  std::string tune;
  bool operator==(const SetupValues&) const = default;
};

// The 19 lines, each ended by CR LF: numbers as number text, the tune as it is.
std::string formatSetupFile(const SetupValues& values);

// Reads the values in order: numbers end at a blank, comma or line end, the tune at a comma or
// line end. Every number is taken into the range of its line (setupNumberInRange). Returns how
// many of the 19 were there; the others keep their values.
int parseSetupFile(std::string_view text, SetupValues& values);

// A number as the setting of a line can hold it: a switch (lines 5-7, 9-11, 13, 15) is 1 when
// above 0 and -1 otherwise; the play-next switch (12) 1 or 0; colours (1-4) 0-15; the delay (17)
// 0-980; the timer (18) 0-999 minutes; the timer flag (19) -1, 0 or 1; the display mode (14) a
// whole number; line 8 a single-precision number. Whole numbers lose their fraction.
double setupNumberInRange(int line, double value);

// The file of a key: "settings.lp" and the key in capitals; no name for a key that cannot be
// part of a file name (ENTER, Esc, blanks, "/", ".", "\\", control keys, bytes above 126).
std::optional<std::string> setupFileName(char key);

}  // namespace lap
