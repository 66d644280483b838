/*
 * Runs the emulated machine's input, events, clock, sound, pointer and line entry on one thread.
 * step is the heartbeat: it takes in input, serves at most one key-bound event and one due clock
 * tick, presents the screen, then idles until the next deadline. Keyboard, button and wheel inputs
 * wait in one bounded queue. Keys bound to an armed F-key handler are taken out of that queue by
 * serveEvents instead of by the readers, and are set aside while the same handler runs or while
 * readLine holds events. arm and EventScope change the armed handlers, and the hold counter plus
 * the running flags keep handlers from running inside themselves.
 */
#include "platform/machine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "formats/dir_listing.h"
#include "platform/ansi.h"
#include "platform/font.h"
#include "platform/play_folder.h"

namespace lap {

namespace {

int eventForKey(const KeyPress& key) {
  // Maps the extended F1 key and the kKeyEventCount keys after it to 0, 1 and so on, so F3 gives
  // 2. Every other key gives -1.
  if (key.extended && key.code >= scan::kF1 && key.code < scan::kF1 + kKeyEventCount) return key.code - scan::kF1;
  return -1;
}

// The top pixel row of the function-key label line, row 25.
constexpr int kSoftKeyTop = (kTextRows - 1) * kGlyphHeight;

// Runs a flag down when a handler leaves, also by an exception.
struct FlagGuard {
  bool& flag;
  explicit FlagGuard(bool& f) : flag(f) { flag = true; }
  ~FlagGuard() { flag = false; }
};

}  // namespace

// The file store works in the current directory. Its hooks call back into this machine for
// injected faults, for after-write work and for shared locks.
Machine::Machine(const MachineOptions& options)
    : options_(options),
      files_(
          ".", [this](FileOp op) { return injectedFault(op); }, [this] { return afterFileWritten(); },
          [this](std::string_view name, std::chrono::milliseconds patience) { return sharedLock(name, patience); }) {}

Machine::~Machine() = default;

// The idle deadline is moved up to the next clock tick only when a tick is armed and readLine is
// not holding events, since serveEvents does nothing while events are held.
void Machine::step(double idleUntilMonotonic) {
  pumpInput();
  serveEvents();
  present();
  double until = idleUntilMonotonic;
  if (armed_.clockTick && eventsHeld_ == 0) until = std::min(until, timerNextDue_);
  // Time passes whatever waits in the input: a flow that polls is waiting for time.
  idleUntil(until);
}

void Machine::poll() { step(monotonicSeconds() + pollIdleSeconds()); }

void Machine::serviceWithoutWaiting() {
  pumpInput();
  serveEvents();
  present();
}

void Machine::wait(double seconds) {
  // Written as !(seconds > 0) so that zero, negative values and NaN all just poll once.
  if (!(seconds > 0)) {
    poll();
    return;
  }
  const double target = monotonicSeconds() + seconds;
  // Steps in slices no longer than pollIdleSeconds, so input, events and ticks keep being served
  // during the wait.
  for (double now = monotonicSeconds(); now < target; now = monotonicSeconds())
    step(std::min(target, now + pollIdleSeconds()));
}

bool Machine::takeNewInput() {
  // inputArrived_ also grows when an event is served, so a handler that has just run counts as new
  // input.
  const bool news = inputArrived_ != inputSeen_;
  inputSeen_ = inputArrived_;
  return news;
}

// Grows past 86400 after midnight. timeOfDay takes the remainder and date counts the whole days.
double Machine::secondsSinceMidnight() { return options_.clockStartSeconds + monotonicSeconds(); }

std::string Machine::timeOfDay() {
  const auto total = static_cast<long long>(std::floor(secondsSinceMidnight()));
  const long long inDay = total % 86400;
  char text[16];
  // Example: 90061.5 seconds floors to 90061, and 90061 % 86400 = 3661, which prints "01:01:01".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", inDay / 3600, inDay / 60 % 60, inDay % 60);
  return text;
}

std::string Machine::date() {
  using namespace std::chrono;
  // floor(90061.5 / 86400) = 1 day past the start date. Counting in sys_days carries over months
  // and years, so 12-31-2026 plus one day gives 01-01-2027.
  const auto days = static_cast<int>(std::floor(secondsSinceMidnight() / 86400));
  const year_month_day start{year{options_.startYear}, month{static_cast<unsigned>(options_.startMonth)},
                             day{static_cast<unsigned>(options_.startDay)}};
  const year_month_day today{sys_days{start} + std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(today.month()),
                static_cast<unsigned>(today.day()), static_cast<int>(today.year()));
  return text;
}

void Machine::queueInput(const InputEvent& input) {
  // When the queue is full, the input is dropped and the warning is printed once for each run of
  // drops. A successful push clears droppingInput_, so a later overflow warns again.
  if (input_.size() >= kInputQueueSize) {
    if (!droppingInput_)
      std::fprintf(stderr, "lapidora: input comes faster than the game can take it; the excess is dropped\n");
    droppingInput_ = true;
    return;
  }
  droppingInput_ = false;
  input_.push_back(input);
  ++inputArrived_;
}

void Machine::pressKey(const KeyPress& key) { queueInput({InputEvent::Kind::Key, key}); }

int Machine::boundEventOf(const InputEvent& input) const {
  if (input.kind != InputEvent::Kind::Key) return -1;
  const int event = eventForKey(input.key);
  if (event < 0) return -1;
  // A key counts as bound only when its F-key has a handler in the armed set.
  return armed_.keys[event] ? event : -1;
}

void Machine::setAsideHeldEvents() {
  while (!input_.empty()) {
    const int event = boundEventOf(input_.front());
    // Only bound keys at the front are moved, and the loop stops at the first other input, so the
    // order of input is kept. A bound key is set aside only while events are held or while its own
    // handler runs. Otherwise it stays at the front for serveEvents.
    if (event < 0 || (eventsHeld_ == 0 && !eventRunning_[event])) return;
    heldEvents_.push_back(event);
    input_.pop_front();
    onInputConsumed();
  }
}

bool Machine::eventComesFirst() const {
  // True when a set-aside event could run now, or when the next input is a bound key. Readers then
  // get nothing until serveEvents has handled it.
  if (eventsHeld_ == 0 && std::any_of(heldEvents_.begin(), heldEvents_.end(), [this](int e) { return !eventRunning_[e]; }))
    return true;
  return !input_.empty() && boundEventOf(input_.front()) >= 0;
}

std::optional<InputEvent> Machine::readInput() {
  beforeInputRead();
  setAsideHeldEvents();
  // A reader never skips past a bound key. It gets nothing until that event has been served.
  if (input_.empty() || eventComesFirst()) return std::nullopt;
  const InputEvent input = input_.front();
  input_.pop_front();
  onInputConsumed();
  return input;
}

std::optional<KeyPress> Machine::readKey() {
  for (;;) {
    const std::optional<InputEvent> input = readInput();
    if (!input) return std::nullopt;
    // Button and wheel inputs in front of a key are read and dropped.
    if (input->kind == InputEvent::Kind::Key) return input->key;
  }
}

bool Machine::inputWaiting() {
  beforeInputRead();
  setAsideHeldEvents();
  return !input_.empty() && !eventComesFirst();
}

void Machine::arm(ArmedEvents armed) {
  // Arming a tick that was not armed before makes it due at once. Replacing one armed tick with
  // another keeps the old schedule.
  if (armed.clockTick && !armed_.clockTick) timerNextDue_ = monotonicSeconds();
  armed_ = std::move(armed);
  // Keys set aside for a handler that is no longer armed are the new screen's to read: dropped
  // here, as a screen that does not handle a key never acts on it.
  std::erase_if(heldEvents_, [this](int e) { return !armed_.keys[e]; });
}

// Keeps the armed set in place when the scope is made, and the destructor puts it back. So nested
// screens unwind in order.
EventScope::EventScope(Machine& machine, ArmedEvents armed) : machine_(machine), before_(machine.armed_) {
  machine.arm(std::move(armed));
}

EventScope::~EventScope() { machine_.arm(std::move(before_)); }

void Machine::serveEvents() {
  // While readLine holds events, nothing is served, not even the clock tick. Bound keys pile up in
  // heldEvents_ instead.
  if (eventsHeld_ > 0) return;
  setAsideHeldEvents();
  // One event a step, in the order the keys came: those set aside first, as they came earlier.
  int event = -1;
  // The first set-aside event whose handler is idle runs. A handler's own repeated key waits until
  // it returns.
  const auto ready = std::find_if(heldEvents_.begin(), heldEvents_.end(), [this](int e) { return !eventRunning_[e]; });
  if (ready != heldEvents_.end()) {
    event = *ready;
    heldEvents_.erase(ready);
  } else if (!input_.empty() && (event = boundEventOf(input_.front())) >= 0) {
    input_.pop_front();
  }
  if (event >= 0) {
    ++inputArrived_;  // the flow answers it at once
    onEventServed();
    // The running flag is raised before the call, so if the handler steps the machine itself, its
    // key is set aside instead of starting it again.
    FlagGuard running(eventRunning_[event]);
    // A copy runs: the handler may arm other events (a screen of its own) while it runs.
    const std::function<void()> handler = armed_.keys[event];
    handler();
  }
  if (armed_.clockTick && !timerRunning_ && monotonicSeconds() >= timerNextDue_) {
    const double now = monotonicSeconds();
    // The period is never under 0.05 s. The loop skips ticks that were missed rather than running
    // them in a burst. Example: due at 10.0, period 0.1, now 10.35: the next due time becomes 10.4
    // and one tick runs.
    const double period = std::max(0.05, armed_.clockPeriodSeconds);
    while (timerNextDue_ <= now) timerNextDue_ += period;
    FlagGuard running(timerRunning_);
    const std::function<void()> tick = armed_.clockTick;
    tick();
  }
}

std::string Machine::readLine(std::string_view prompt) {
  display_.printText(prompt);
  const int row = display_.textRow();
  // room is what is left of the row after the prompt. Example: a prompt ending at column 70 of an
  // 80-column row leaves 10 characters.
  const int column = std::min(display_.textColumn(), kTextColumns);
  const size_t room = static_cast<size_t>(std::max(0, kTextColumns - column));
  struct Hold {
    Machine& m;
    // Raising eventsHeld_ keeps F-key handlers from running while the line is typed. The
    // destructor undoes it and hides the cursor, also on an exception.
    explicit Hold(Machine& machine) : m(machine) {
      ++m.eventsHeld_;
      m.display_.setTextCursorVisible(true);
    }
    ~Hold() {
      --m.eventsHeld_;
      m.display_.setTextCursorVisible(false);
    }
  };
  std::string line;
  {
    Hold hold(*this);
    const PromptScope typed(*this, Prompt::Line, prompt, room);
    line = typeLine(row, column, room);
  }
  // Once the hold ends, serves one of the events pressed during typing. Any others wait for later
  // steps.
  serveEvents();
  return line;
}

void Machine::setPrompt(Prompt prompt, std::string_view text, size_t room) {
  // Observers hear of a prompt only when it actually changes.
  if (prompt == prompt_ && text == promptText_ && room == promptRoom_) return;
  prompt_ = prompt;
  promptText_ = text;
  promptRoom_ = room;
  onPromptChanged();
}

PromptScope::PromptScope(Machine& machine, Prompt prompt, std::string_view text, size_t room)
    : machine_(machine), prompt_(machine.prompt()), text_(machine.promptText()), room_(machine.promptRoom()) {
  machine.setPrompt(prompt, text, room);
}

PromptScope::~PromptScope() { machine_.setPrompt(prompt_, text_, room_); }

std::string Machine::typeLine(int row, int column, size_t room) {
  std::string line;
  size_t cursor = 0;
  size_t shown = 0;
  display_.moveTo(row, column);
  for (;;) {
    const std::optional<KeyPress> key = readKey();
    // With nothing to read, poll lets time pass and input arrive. Events stay held here.
    if (!key) {
      poll();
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
    // The echo is padded with blanks to the length shown last, so deleted characters are erased.
    // After a backspace, "abc" becomes "ab " on screen.
    if (echo.size() < shown) echo.resize(shown, ' ');
    display_.printText(echo);
    shown = line.size();
    display_.moveTo(row, column + static_cast<int>(cursor));
  }
  display_.moveTo(row, std::min(kTextColumns, column + static_cast<int>(line.size())));
  return line;
}

int Machine::mouseReset() {
  // Two buttons with a mouse, none without. pointerShown_ restarts at -1, hidden. showPointer
  // raises it no higher than 0, and hidePointer lowers it without limit, so two hides need two
  // shows.
  mouseButtons_ = options_.mouse ? 2 : 0;
  pointerShown_ = -1;
  pointerX_ = kScreenWidth / 2;
  pointerY_ = kScreenHeight / 2;
  // A reset driver forgets the presses it had counted.
  std::erase_if(input_, [](const InputEvent& input) { return input.kind != InputEvent::Kind::Key; });
  return mouseButtons_;
}

std::pair<int, int> Machine::mousePresses() {
  beforeInputRead();
  setAsideHeldEvents();
  std::pair<int, int> presses{0, 0};
  // Counts only the run of button presses at the front. A key, a wheel turn or a bound event stops
  // the count, so those keep their place.
  while (!input_.empty() && !eventComesFirst() && input_.front().kind == InputEvent::Kind::Button) {
    ++(input_.front().left ? presses.first : presses.second);
    input_.pop_front();
    onInputConsumed();
  }
  return presses;
}

void Machine::showPointer() {
  if (pointerShown_ < 0) ++pointerShown_;
}

void Machine::hidePointer() { --pointerShown_; }

bool Machine::pointerVisible() const {
  if (mouseButtons_ == 0) return false;
  // The shown count counts only in graphics modes. In text mode, the pointer is visible over the
  // label line only, unless a click wait is running.
  if (clickWait_ || (pointerShown_ >= 0 && display_.mode() != kTextMode)) return true;
  return display_.softKeysShown() && pointerY_ >= kSoftKeyTop;
}

void Machine::movePointer(int x, int y) {
  pointerX_ = std::clamp(x, 0, kScreenWidth - 1);
  pointerY_ = std::clamp(y, 0, kScreenHeight - 1);
}

void Machine::setPointerFromDevice(int x, int y) {
  ++pointerMotions_;
  movePointer(x, y);
}

void Machine::pressMouseButton(bool left, int x, int y) {
  if (mouseButtons_ == 0) return;
  if (display_.softKeysShown() && y >= kSoftKeyTop) {
    // The label line: ten fields of eight columns, F1 to F10.
    if (left) pressKey({true, scan::kF1 + std::clamp(x / (8 * kGlyphWidth), 0, 9)});
    return;
  }
  queueInput({InputEvent::Kind::Button, {}, left, x, y});
}

void Machine::turnWheel(int notches) {
  if (mouseButtons_ == 0 || notches == 0) return;
  // A wheel turn is recorded at the pointer's current position.
  queueInput({InputEvent::Kind::Wheel, {}, true, pointerX_, pointerY_, notches});
}

void Machine::queueTone(int frequencyHz, double seconds) {
  // A negative frequency is queued as silence (0). Only sounding segments enter the log, which
  // keeps no more than soundLogLimit entries by dropping the oldest.
  const ToneSegment segment = toneQueue_.add(std::max(0, frequencyHz), seconds, monotonicSeconds());
  if (segment.frequencyHz > 0 && segment.seconds > 0 && soundLogLimit() > 0) {
    if (soundLog_.size() >= soundLogLimit()) soundLog_.pop_front();
    soundLog_.push_back({segment.startSeconds, segment.frequencyHz, segment.seconds});
  }
  onToneQueued(segment);
}

void Machine::waitForSound(double endSeconds) {
  // Returns toneLookaheadSeconds before the sound ends, so the next tone can be queued before the
  // queue runs dry.
  const double target = endSeconds - toneLookaheadSeconds();
  for (double now = monotonicSeconds(); now < target; now = monotonicSeconds())
    step(std::min(target, now + pollIdleSeconds()));
}

void Machine::tone(int frequencyHz, double ticks) {
  if (!(ticks > 0)) return;
  // Durations are capped at 65535 ticks. Zero, negative and NaN tick counts play nothing.
  queueTone(frequencyHz, std::min(ticks, 65535.0) * kClockTickSeconds);
  waitForSound(toneQueue_.endSeconds());
}

void Machine::playMusic(std::string_view music) {
  constexpr int kBackgroundNotes = 32;
  const std::vector<Note> notes = parseMusic(music, musicState_);
  for (const Note& note : notes) {
    if (musicState_.background) {
      while (toneQueue_.waitingNotes(monotonicSeconds()) >= kBackgroundNotes) poll();
    }
    queueTone(note.frequencyHz, note.soundSeconds);
    // Each note is queued as its sounding part, then a rest for the rest of its length.
    queueTone(0, note.totalSeconds - note.soundSeconds);
  }
  if (!musicState_.background) waitForSound(toneQueue_.endSeconds());
}

int Machine::printLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  // Each line is appended with CR LF, and the file store's error number is returned.
  return files_.appendFile(options_.printerPath, line);
}

void Machine::typeFile(std::string_view name) {
  // The text screen shows the end of what is typed; a megabyte is far more than a screen file holds.
  constexpr size_t kTypedBytes = 1 << 20;
  const auto file = files_.readFirst(name, kTypedBytes);
  if (!file.ok()) return;
  // Without the label line, the text window is set to every row before the file is drawn.
  if (!display_.softKeysShown()) display_.setTextWindow(1, kTextRows);
  renderAnsi(file.value, display_);
}

std::string Machine::playFolder() const {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return ".";
  const char* home = std::getenv("HOME");
  // Falls back to "." when the current directory cannot be read. The home part of the path is
  // shown as a tilde.
  return withHomeAsTilde(here.string(), home ? home : "");
}

void Machine::writeSavedGameListing(std::string_view listingName) {
  const auto names = files_.listNames();
  if (!names.ok()) return;
  std::vector<ListedFile> listed;
  for (const auto& name : names.value) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(name, ec);
    // A file whose size cannot be read is listed with size 0. The listing is stamped with the
    // machine's own date and time, not the system's.
    listed.push_back({name, ec ? 0 : static_cast<long long>(bytes)});
  }
  files_.replaceFile(listingName, formatSavedGameListing(listed, date(), timeOfDay()));
}

}  // namespace lap
