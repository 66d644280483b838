#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk/files.h"
#include "platform/machine/machine.h"

namespace lap {

enum class ScriptCommand {
  Key, Burst, Type, Click, Move, Wheel, Wait, WaitFor, WaitForPixel, Expect, ExpectPixel, ExpectPointer, Screenshot, DumpText, SoundLog,
  Fault, Kill, Stop, MemoryLog, FinalText, FinalScreenshot, Quit
};

struct ScriptLine {
  int lineNumber = 0;
  ScriptCommand command = ScriptCommand::Quit;
  std::vector<KeyPress> keys;  // key, burst: the keys; type: the characters
  int x = 0, y = 0;            // click, move, the pixels; row and column for wait-for, expect
  bool leftButton = true;      // click; expect-pointer: true for shown
  int colour = 0;
  double seconds = 0;
  std::string text;            // expected text, or a file name
  std::optional<FileOp> faultOp;  // fault, kill: empty means any operation
  int errorNumber = 0;
  int count = 1;               // fault, kill: how many; wheel: notches, positive down
};

struct ScriptError {
  int lineNumber = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
  std::optional<ScriptError> error;
};

// Reads a headless script: one command a line, "#" starts a comment, TEXT may be wrapped in
// double quotes to keep leading or trailing blanks.
ParsedScript parseScript(std::string_view text);

// A key name of the script: a printable character, SPACE, ENTER, ESC, BKSP, TAB, F1-F10, UP,
// DOWN, LEFT, RIGHT, HOME, END, PGUP, PGDN, INS, DEL, or CTRL+letter.
std::optional<KeyPress> keyFromName(std::string_view name);

}  // namespace lap
