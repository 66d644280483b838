/*
 * Builds the emulated machine from its parts and carries out the waits in which the game's flow
 * blocks. The constructor wires each part to the front-end hooks through lambdas that capture
 * this, so the file system, clock and input queue reach the front end without knowing it. Waiting
 * for the flow is split into pump, takeEvent and rest. A stop status, once set, is returned ahead
 * of any queued event. readLine and the speaker's background waits use idleStep, which pumps input
 * and presents the screen but leaves events queued for the flow.
 */
#include "platform/machine/machine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "formats/dir_listing.h"
#include "platform/machine/ansi.h"
#include "platform/machine/font.h"
#include "platform/disk/play_folder.h"

namespace lap {

Machine::Machine(const MachineOptions& options)
    : options_(options),
      files_(
          ".",
          [this](FileOp op) {
            const int error = beforeFileOperation(op);
            // The front end's error wins; the injected fault is asked for only when the front end
            // returned 0.
            return error ? error : injectedFault(op);
          },
          [this] { return afterFileWritten(); },
          [this](std::string_view name, std::chrono::milliseconds patience) { return sharedLock(name, patience); },
          [this](int error) { return fileFailureWords(error); }),
      clock_([this] { return monotonicSeconds(); }, options.clockStartSeconds, options.startYear, options.startMonth,
             options.startDay, options.utcOffsetSeconds),
      input_({[this] { return monotonicSeconds(); }, [this] { beforeInputRead(); }, [this] { onInputConsumed(); },
              [this] { onEventServed(); }, [this] { onPromptChanged(); }}),
      printer_(files_, options.printerPath) {}

Machine::~Machine() = default;

void Machine::pump() {
  pumpInput();
  input_.beginStep();
}

std::optional<Event> Machine::takeEvent() {
  // Once requestStop has set a status, every call returns a Stop event with that exit status,
  // ahead of anything the input queue still holds.
  if (stopStatus_) return Event{Event::Kind::Stop, KeyEvent::F1, *stopStatus_};
  return input_.takeEvent();
}

void Machine::rest(double untilMonotonic) {
  present();
  double until = untilMonotonic;
  // The rest ends at the earlier of the two: asked to rest until 5.0 with a tick due at 4.3, it
  // rests until 4.3.
  if (const auto tick = input_.nextClockTick()) until = std::min(until, *tick);
  // Time passes whatever waits in the input: a flow that polls is waiting for time.
  idleUntil(until);
}

void Machine::idleStep() {
  pumpInput();
  present();
  // One poll interval past now, at most, so the caller's loop checks the input again soon.
  idleUntil(monotonicSeconds() + pollIdleSeconds());
}

bool Machine::idleForSpeaker() {
  // Returning false once stopping ends a background-music wait, which then returns at once.
  if (stopStatus_) return false;
  idleStep();
  return true;
}

std::optional<std::string> Machine::readLine(std::string_view prompt) {
  display_.printText(prompt);
  const int row = display_.textRow();
  const int column = std::min(display_.textColumn(), kTextColumns);
  // The column is capped first so the room is never negative; a prompt that ends ten columns short
  // of the right edge leaves room for ten characters.
  const size_t room = static_cast<size_t>(std::max(0, kTextColumns - column));
  std::optional<std::string> line;
  {
    // Both scopes last until the closing brace, so the queue holds back armed keys and the clock
    // tick only while the line is typed.
    const InputQueue::TypedLine typed(input_);
    const PromptScope asked(input_, Prompt::Line, prompt, room);
    display_.setTextCursorVisible(true);
    struct CursorOff {
      Display& display;
      ~CursorOff() { display.setTextCursorVisible(false); }
    } cursorOff{display_};
    line = typeLine(row, column, room);
  }
  return line;
}

std::optional<std::string> Machine::typeLine(int row, int column, size_t room) {
  std::string line;
  size_t cursor = 0;
  size_t shown = 0;
  display_.moveTo(row, column);
  for (;;) {
    const std::optional<KeyPress> key = input_.readKey();
    if (!key) {
      // Without a key the loop gives up only when stopping; otherwise it waits one step and reads
      // again.
      if (stopStatus_) return std::nullopt;
      idleStep();
      continue;
    }
    if (*key == key::kEnter) break;
    if (*key == key::kLeft && cursor > 0) --cursor;
    else if (*key == key::kRight && cursor < line.size()) ++cursor;
    else if (*key == key::kHome) cursor = 0;
    else if (*key == key::kEnd) cursor = line.size();
    else if (*key == key::kDelete && cursor < line.size()) line.erase(cursor, 1);
    else if (*key == key::kEscape) {
      line.clear();
      cursor = 0;
    } else if (*key == key::kBackspace) {
      if (cursor > 0) line.erase(--cursor, 1);
    } else if (!key->extended && key->code >= 32 && key->code < 256 && line.size() < room) {
      line.insert(cursor++, 1, static_cast<char>(key->code));
    }
    display_.moveTo(row, column);
    std::string echo = line;
    // Padded to the length shown before, so erased characters are blanked: "abc" followed by
    // Backspace prints "ab ".
    if (echo.size() < shown) echo.resize(shown, ' ');
    display_.printText(echo);
    shown = line.size();
    display_.moveTo(row, column + static_cast<int>(cursor));
  }
  // After ENTER the cursor stands just past the text, no further right than the last column.
  display_.moveTo(row, std::min(kTextColumns, column + static_cast<int>(line.size())));
  return line;
}

int Machine::mouseReset() {
  input_.dropPressesAndTurns();
  return pointer_.reset(options_.mouse);
}

void Machine::pressMouseButton(bool left, int x, int y) {
  // No buttons means the driver was reset without a mouse, so presses are ignored.
  if (pointer_.buttons() == 0) return;
  if (display_.softKeysShown() && y >= kSoftKeyTop) {
    // The label line: ten fields of eight columns, F1 to F10.
    if (left) pressKey({true, scan::kF1 + std::clamp(x / (8 * kGlyphWidth), 0, 9)});
    return;
  }
  input_.push({InputEvent::Kind::Button, {}, left, x, y});
}

void Machine::turnWheel(int notches) {
  if (pointer_.buttons() == 0 || notches == 0) return;
  const auto [x, y] = pointer_.position();
  // A wheel turn carries wherever the pointer is now.
  input_.push({InputEvent::Kind::Wheel, {}, true, x, y, notches});
}

void Machine::typeFile(std::string_view name) {
  // The text screen shows the end of what is typed; a megabyte is far more than a screen file holds.
  constexpr size_t kTypedBytes = 1 << 20;
  const auto file = files_.readFirst(name, kTypedBytes);
  // A file that cannot be read shows nothing and reports nothing.
  if (!file.ok()) return;
  // When the label line is hidden, the text window first spans every row.
  if (!display_.softKeysShown()) display_.setTextWindow(1, kTextRows);
  renderAnsi(file.value, display_);
}

std::string Machine::playFolder() const {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  // Falls back to "." when the current directory cannot be read; a missing HOME passes "".
  if (error) return ".";
  const char* home = std::getenv("HOME");
  return withHomeAsTilde(here.string(), home ? home : "");
}

void Machine::writeSavedGameListing(std::string_view listingName) {
  const auto names = files_.listNames();
  if (!names.ok()) return;
  std::vector<ListedFile> listed;
  for (const auto& name : names.value) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(name, ec);
    // A name whose size cannot be read is still listed, with 0 bytes.
    listed.push_back({name, ec ? 0 : static_cast<long long>(bytes)});
  }
  // The listing is dated by the machine's clock, not the host's.
  files_.replaceFile(listingName, formatSavedGameListing(listed, clock_.date(), clock_.timeOfDay()));
}

}  // namespace lap
