#include "platform/machine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "formats/dir_listing.h"
#include "platform/ansi.h"

namespace lap {

namespace {

int eventForKey(const KeyPress& key) {
  if (!key.extended) return -1;
  if (key.code >= scan::kF1 && key.code < scan::kF1 + 10) return key.code - scan::kF1;
  switch (key.code) {
    case scan::kUp: return static_cast<int>(KeyEvent::Up);
    case scan::kDown: return static_cast<int>(KeyEvent::Down);
    case scan::kLeft: return static_cast<int>(KeyEvent::Left);
    case scan::kRight: return static_cast<int>(KeyEvent::Right);
    default: return -1;
  }
}

bool isArrowEvent(int event) { return event >= static_cast<int>(KeyEvent::Up); }

// Runs a flag down when a handler leaves, also by an exception.
struct FlagGuard {
  bool& flag;
  explicit FlagGuard(bool& f) : flag(f) { flag = true; }
  ~FlagGuard() { flag = false; }
};

}  // namespace

Machine::Machine(const MachineOptions& options)
    : options_(options),
      files_(".", [this](FileOp op) { return injectedFault(op); }, [this] { return afterFileWritten(); }) {}

Machine::~Machine() = default;

void Machine::step(double idleUntilMonotonic) {
  pumpInput();
  serveEvents();
  present();
  double until = idleUntilMonotonic;
  if (timerOn_ && eventsHeld_ == 0) until = std::min(until, timerNextDue_);
  // Time passes whatever waits in the key buffer: a flow that polls is waiting for time.
  idleUntil(until);
}

void Machine::poll() { step(monotonicSeconds() + pollIdleSeconds()); }

void Machine::serviceWithoutWaiting() {
  pumpInput();
  serveEvents();
  present();
}

void Machine::wait(double seconds) {
  if (!(seconds > 0)) {
    poll();
    return;
  }
  const double target = monotonicSeconds() + seconds;
  for (double now = monotonicSeconds(); now < target; now = monotonicSeconds())
    step(std::min(target, now + pollIdleSeconds()));
}

bool Machine::inputWaiting() {
  beforeInputRead();
  return !keyBuffer_.empty() || leftPresses_ > 0 || rightPresses_ > 0;
}

double Machine::secondsSinceMidnight() { return options_.clockStartSeconds + monotonicSeconds(); }

std::string Machine::timeOfDay() {
  const auto total = static_cast<long long>(std::floor(secondsSinceMidnight()));
  const long long inDay = total % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", inDay / 3600, inDay / 60 % 60, inDay % 60);
  return text;
}

std::string Machine::date() {
  using namespace std::chrono;
  const auto days = static_cast<int>(std::floor(secondsSinceMidnight() / 86400));
  const year_month_day start{year{options_.startYear}, month{static_cast<unsigned>(options_.startMonth)},
                             day{static_cast<unsigned>(options_.startDay)}};
  const year_month_day today{sys_days{start} + std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(today.month()),
                static_cast<unsigned>(today.day()), static_cast<int>(today.year()));
  return text;
}

bool Machine::pressKey(const KeyPress& key) {
  const int event = eventForKey(key);
  if (event >= 0) {
    BoundEvent& bound = events_[event];
    const bool editing = eventsHeld_ > 0 && isArrowEvent(event);
    if (bound.handler && bound.on && !editing) {
      bound.pending = true;
      return true;
    }
  }
  if (keyBuffer_.size() < kKeyBufferSize) keyBuffer_.push_back(key);
  return false;
}

bool Machine::eventDeferred(const KeyPress& key) const {
  const int event = eventForKey(key);
  return event >= 0 && events_[event].pending && (eventsHeld_ > 0 || events_[event].running);
}

std::optional<KeyPress> Machine::readKey() {
  beforeInputRead();
  if (keyBuffer_.empty()) return std::nullopt;
  const KeyPress key = keyBuffer_.front();
  keyBuffer_.pop_front();
  onInputConsumed();
  return key;
}

void Machine::bindKeyEvent(KeyEvent event, std::function<void()> handler) {
  events_[index(event)].handler = std::move(handler);
}

void Machine::setKeyEventOn(KeyEvent event, bool on) {
  BoundEvent& bound = events_[index(event)];
  bound.on = on;
  if (!on) bound.pending = false;
}

void Machine::serveEvents() {
  if (eventsHeld_ > 0) return;
  // An event that came while its own handler ran is served as soon as that handler has ended.
  for (bool served = true; served;) {
    served = false;
    for (BoundEvent& bound : events_) {
      if (!bound.pending || !bound.on || bound.running || !bound.handler) continue;
      bound.pending = false;
      served = true;
      onEventServed();
      FlagGuard running(bound.running);
      bound.handler();
    }
  }
  if (timerOn_ && !timerRunning_ && timerHandler_ && monotonicSeconds() >= timerNextDue_) {
    const double now = monotonicSeconds();
    while (timerNextDue_ <= now) timerNextDue_ += timerPeriod_;
    FlagGuard running(timerRunning_);
    timerHandler_();
  }
}

void Machine::setTimerEvent(double periodSeconds, std::function<void()> handler) {
  timerPeriod_ = std::max(0.05, periodSeconds);
  timerHandler_ = std::move(handler);
}

void Machine::setTimerEventOn(bool on) {
  if (on && !timerOn_) timerNextDue_ = monotonicSeconds();
  timerOn_ = on;
}

std::string Machine::readLine(std::string_view prompt) {
  display_.printText(prompt);
  const int row = display_.textRow();
  const int column = std::min(display_.textColumn(), kTextColumns);
  const size_t room = static_cast<size_t>(std::max(0, kTextColumns - column));
  struct Hold {
    Machine& m;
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
    line = typeLine(row, column, room);
  }
  serveEvents();
  return line;
}

std::string Machine::typeLine(int row, int column, size_t room) {
  std::string line;
  size_t cursor = 0;
  size_t shown = 0;
  display_.moveTo(row, column);
  for (;;) {
    const std::optional<KeyPress> key = readKey();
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
    if (echo.size() < shown) echo.resize(shown, ' ');
    display_.printText(echo);
    shown = line.size();
    display_.moveTo(row, column + static_cast<int>(cursor));
  }
  display_.moveTo(row, std::min(kTextColumns, column + static_cast<int>(line.size())));
  return line;
}

int Machine::mouseReset() {
  mouseButtons_ = options_.mouse ? 2 : 0;
  pointerShown_ = -1;
  limitLeft_ = 0;
  limitTop_ = 0;
  limitRight_ = kScreenWidth - 1;
  limitBottom_ = kScreenHeight - 1;
  pointerX_ = kScreenWidth / 2;
  pointerY_ = kScreenHeight / 2;
  leftPresses_ = rightPresses_ = 0;
  return mouseButtons_;
}

std::pair<int, int> Machine::mousePresses() {
  beforeInputRead();
  std::pair<int, int> presses{leftPresses_, rightPresses_};
  leftPresses_ = rightPresses_ = 0;
  if (presses.first || presses.second) onInputConsumed();
  return presses;
}

void Machine::showPointer() {
  if (pointerShown_ < 0) ++pointerShown_;
}

void Machine::hidePointer() { --pointerShown_; }

void Machine::clampPointer() {
  pointerX_ = std::clamp(pointerX_, limitLeft_, std::max(limitLeft_, limitRight_));
  pointerY_ = std::clamp(pointerY_, limitTop_, std::max(limitTop_, limitBottom_));
}

void Machine::movePointer(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  clampPointer();
}

void Machine::limitPointer(int xMin, int yMin, int xMax, int yMax) {
  limitLeft_ = std::clamp(std::min(xMin, xMax), 0, kScreenWidth - 1);
  limitRight_ = std::clamp(std::max(xMin, xMax), 0, kScreenWidth - 1);
  limitTop_ = std::clamp(std::min(yMin, yMax), 0, kScreenHeight - 1);
  limitBottom_ = std::clamp(std::max(yMin, yMax), 0, kScreenHeight - 1);
  clampPointer();
}

void Machine::setPointerFromDevice(int x, int y) {
  ++pointerMotions_;
  movePointer(x, y);
}

void Machine::pressMouseButton(bool left) {
  if (mouseButtons_ == 0) return;
  ++(left ? leftPresses_ : rightPresses_);
}

void Machine::queueTone(int frequencyHz, double seconds) {
  const ToneSegment segment = toneQueue_.add(std::max(0, frequencyHz), seconds, monotonicSeconds());
  if (segment.frequencyHz > 0 && segment.seconds > 0)
    soundLog_.push_back({segment.startSeconds, segment.frequencyHz, segment.seconds});
  onToneQueued(segment);
}

void Machine::waitForSound(double endSeconds) {
  const double target = endSeconds - toneLookaheadSeconds();
  for (double now = monotonicSeconds(); now < target; now = monotonicSeconds())
    step(std::min(target, now + pollIdleSeconds()));
}

void Machine::tone(int frequencyHz, double ticks) {
  if (!(ticks > 0)) return;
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
    queueTone(0, note.totalSeconds - note.soundSeconds);
  }
  if (!musicState_.background) waitForSound(toneQueue_.endSeconds());
}

int Machine::printLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return files_.appendFile(options_.printerPath, line);
}

void Machine::typeFile(std::string_view name) {
  // The text screen shows the end of what is typed; a megabyte is far more than a screen file holds.
  constexpr size_t kTypedBytes = 1 << 20;
  const auto file = files_.readFirst(name, kTypedBytes);
  if (!file.ok()) return;
  if (!display_.softKeysShown()) display_.setTextWindow(1, kTextRows);
  renderAnsi(file.value, display_);
}

void Machine::writeSavedGameListing(std::string_view listingName) {
  const auto names = files_.listNames();
  if (!names.ok()) return;
  std::vector<ListedFile> listed;
  for (const auto& name : names.value) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(name, ec);
    listed.push_back({name, ec ? 0 : static_cast<long long>(bytes)});
  }
  files_.replaceFile(listingName, formatSavedGameListing(listed, date(), timeOfDay()));
}

}  // namespace lap
