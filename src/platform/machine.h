#pragma once
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/music.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/tone_queue.h"

namespace lap {

// Thrown when the run must end at once (the window was closed, a script ended or failed).
// Game code never catches it.
struct MachineStop {
  int exitStatus = 0;
};

// Keys as the program reads them: one character, or an extended key (character 0 + scan code).
namespace scan {
constexpr int kF1 = 59;  // F1-F10 are 59-68
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
}  // namespace scan

struct KeyPress {
  bool extended = false;
  int code = 0;  // the character code, or the scan code of an extended key
  bool operator==(const KeyPress&) const = default;
  // Whether this is the key of a character.
  constexpr bool is(char c) const { return !extended && code == static_cast<unsigned char>(c); }
};

// The keys the program names.
namespace key {
constexpr KeyPress kCtrlA{false, 1};
constexpr KeyPress kBackspace{false, 8};
constexpr KeyPress kEnter{false, 13};
constexpr KeyPress kCtrlQ{false, 17};
constexpr KeyPress kEscape{false, 27};
constexpr KeyPress kHome{true, scan::kHome};
constexpr KeyPress kUp{true, scan::kUp};
constexpr KeyPress kPageUp{true, scan::kPageUp};
constexpr KeyPress kLeft{true, scan::kLeft};
constexpr KeyPress kRight{true, scan::kRight};
constexpr KeyPress kEnd{true, scan::kEnd};
constexpr KeyPress kDown{true, scan::kDown};
constexpr KeyPress kPageDown{true, scan::kPageDown};
constexpr KeyPress kInsert{true, scan::kInsert};
constexpr KeyPress kDelete{true, scan::kDelete};
}  // namespace key

// The key events the program can bind: F1-F10 and the four arrow keys.
enum class KeyEvent { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, Up, Down, Left, Right };
constexpr int kKeyEventCount = 14;

struct MachineOptions {
  bool mouse = true;
  // The time of day (seconds since midnight) and the date at the start. These are the headless
  // machine's fixed start; the window takes the system's local time instead.
  double clockStartSeconds = 12 * 3600;
  int startYear = 2027, startMonth = 1, startDay = 1;
  int volumePercent = 50;
  std::string printerPath = "lapidora.prn";
};

struct SoundLogEntry {
  double startSeconds;
  int frequencyHz;
  double seconds;
};

constexpr double kClockTickSeconds = 1 / 18.2;
constexpr size_t kKeyBufferSize = 15;

// The emulated machine the game talks to: display, speaker, keyboard, mouse, clock, files,
// printer and command processor. The game's flow blocks in its operations; every one of them
// polls, which pumps input, serves bound key events and the periodic clock event, presents the
// screen and sleeps when nothing is due. Front ends supply time, input, presentation and audio.
class Machine {
 public:
  explicit Machine(const MachineOptions& options);
  virtual ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Display& display() { return display_; }
  const Display& display() const { return display_; }
  const FileSystem& files() const { return files_; }

  // One step of waiting: input, events, presentation, and a short idle time.
  void poll();
  // Input, events and presentation without waiting, for long work done in the flow.
  void serviceWithoutWaiting();
  // Lets time pass, polling meanwhile.
  void wait(double seconds);
  // Whether a key or a button press waits to be read; looking counts as reading input.
  bool inputWaiting();

  // Clock. Seconds since midnight keep counting past midnight (86400 and more), so elapsed
  // times stay continuous; the time-of-day and date texts follow the calendar.
  double secondsSinceMidnight();
  std::string timeOfDay();  // hh:mm:ss
  std::string date();       // mm-dd-yyyy

  // Keyboard.
  std::optional<KeyPress> readKey();  // the next key of the buffer, if any
  bool keyWaiting() const { return !keyBuffer_.empty(); }
  void bindKeyEvent(KeyEvent event, std::function<void()> handler);
  void setKeyEventOn(KeyEvent event, bool on);
  // A typed line: the prompt as given, the line echoed with editing (Backspace, Left, Right,
  // Home, End, Del; Esc clears it); ENTER ends it. Bound keys and the clock event that come
  // while it is typed are served when it ends.
  std::string readLine(std::string_view prompt);

  // The periodic clock event; switched on, its first tick comes at once, then one every period.
  void setTimerEvent(double periodSeconds, std::function<void()> handler);
  void setTimerEventOn(bool on);

  // Mouse driver.
  int mouseReset();
  std::pair<int, int> mousePresses();
  void showPointer();
  void hidePointer();
  std::pair<int, int> pointerPosition() const { return {pointerX_, pointerY_}; }
  void movePointer(int x, int y);
  void limitPointer(int xMin, int yMin, int xMax, int yMax);
  // The pointer is drawn only over the graphics screen, never over the text screen.
  bool pointerVisible() const { return mouseButtons_ > 0 && pointerShown_ >= 0 && display_.mode() != kTextMode; }
  // How often the player has moved the mouse (the program's own moves do not count).
  long pointerMotions() const { return pointerMotions_; }

  // Speaker: a tone waits until it has sounded; music follows its foreground or background mode.
  void tone(int frequencyHz, double ticks);
  void playMusic(std::string_view music);
  const std::vector<SoundLogEntry>& soundLog() const { return soundLog_; }

  // Printer: lines appended to the printer file. Return 0 or an error number.
  int printLine(std::string_view text);

  // Command processor: "type FILE" shows a text file with ANSI sequences; the saved-game listing
  // writes "dir *.lpd>dirdir". Their results are not examined.
  void typeFile(std::string_view name);
  void writeSavedGameListing(std::string_view listingName);

 protected:
  // Front-end hooks.
  virtual double monotonicSeconds() = 0;
  virtual void pumpInput() = 0;
  virtual void present() = 0;
  // Waits until the given monotonic time or until input arrives.
  virtual void idleUntil(double monotonic) = 0;
  virtual double pollIdleSeconds() const = 0;
  virtual void onToneQueued(const ToneSegment& segment) { (void)segment; }
  virtual void beforeInputRead() {}
  virtual void onInputConsumed() {}
  virtual void onEventServed() {}
  virtual int injectedFault(FileOp op) { (void)op; return 0; }
  // After a file was written: 0, or the error number that fails the write (the files must last).
  virtual int afterFileWritten() { return 0; }
  // How long before the end of a tone the flow may go on, so the next tone is queued in time.
  virtual double toneLookaheadSeconds() const { return 0; }

  // Input from the front end. A key that is bound to an event that is on becomes that event
  // (the result is true); any other key goes to the key buffer, which keeps 15 keys.
  bool pressKey(const KeyPress& key);
  // True when a key event is waiting but cannot be served yet: a line is being typed, or the
  // event's own handler is running.
  bool eventDeferred(const KeyPress& key) const;
  void setPointerFromDevice(int x, int y);
  void pressMouseButton(bool left);
  int mouseButtons() const { return mouseButtons_; }
  const MachineOptions& options() const { return options_; }

 private:
  struct BoundEvent {
    std::function<void()> handler;
    bool on = false;
    bool pending = false;
    bool running = false;
  };
  static int index(KeyEvent event) { return static_cast<int>(event); }
  void step(double idleUntilMonotonic);
  std::string typeLine(int row, int column, size_t room);
  void serveEvents();
  void waitForSound(double endSeconds);
  void queueTone(int frequencyHz, double seconds);
  void clampPointer();

  MachineOptions options_;
  Display display_;
  FileSystem files_;
  std::deque<KeyPress> keyBuffer_;
  std::array<BoundEvent, kKeyEventCount> events_;
  int eventsHeld_ = 0;

  std::function<void()> timerHandler_;
  double timerPeriod_ = 0;
  double timerNextDue_ = 0;
  bool timerOn_ = false;
  bool timerRunning_ = false;

  int mouseButtons_ = 0;
  int pointerShown_ = -1;
  int pointerX_ = 0, pointerY_ = 0;
  int limitLeft_ = 0, limitTop_ = 0, limitRight_ = kScreenWidth - 1, limitBottom_ = kScreenHeight - 1;
  int leftPresses_ = 0, rightPresses_ = 0;
  long pointerMotions_ = 0;

  ToneQueue toneQueue_;
  MusicState musicState_;
  std::vector<SoundLogEntry> soundLog_;
};

}  // namespace lap
