#pragma once
#include <array>
#include <chrono>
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
#include "platform/kept_game_store.h"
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

// The keys that act between the steps of whatever the flow is doing: F1-F10. Every other key
// waits in line until a wait reads it.
enum class KeyEvent { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10 };
constexpr int kKeyEventCount = 10;

// What the screen that waits acts on between steps: its function keys and the periodic clock
// tick. A function key without a handler is read as input like any other key.
struct ArmedEvents {
  std::array<std::function<void()>, kKeyEventCount> keys{};
  std::function<void()> clockTick;
  double clockPeriodSeconds = 0;
  // The same, with one key left to the waits.
  ArmedEvents without(KeyEvent event) const {
    ArmedEvents armed = *this;
    armed.keys[static_cast<int>(event)] = nullptr;
    return armed;
  }
};

// One input as it came from the player: a key, a press of a mouse button where the pointer
// was, or the wheel turned (notches: positive towards the player, down the page).
struct InputEvent {
  enum class Kind { Key, Button, Wheel };
  Kind kind = Kind::Key;
  KeyPress key;
  bool left = true;
  int x = 0, y = 0;
  int notches = 0;
};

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

// What the program waits for, so that a front end can offer a way to give it (a touch screen's
// keys, a phone's keyboard): a line typed at a prompt, one letter or digit, a main-menu choice, or
// a question answered Y or N.
enum class Prompt { None, Line, Character, MenuChoice, YesNo };

constexpr double kClockTickSeconds = 1 / 18.2;
// Input waits in one queue in the order it came; a storm beyond this is dropped (and said so).
constexpr size_t kInputQueueSize = 256;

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
  KeptGameStore& keptGame() { return keptGame_; }

  // One step of waiting: input, one event, presentation, and a short idle time that new input
  // ends at once.
  void poll();
  // Input, events and presentation without waiting, for long work done in the flow.
  void serviceWithoutWaiting();
  // Lets time pass, polling meanwhile.
  void wait(double seconds);
  // Whether a key, a button press or the wheel waits to be read; looking counts as reading input.
  bool inputWaiting();

  // Clock. Seconds since midnight keep counting past midnight (86400 and more), so elapsed
  // times stay continuous; the time-of-day and date texts follow the calendar.
  double secondsSinceMidnight();
  std::string timeOfDay();  // hh:mm:ss
  std::string date();       // mm-dd-yyyy

  // Input in the order it came. A key bound to an event that is on is that event's: it is
  // served by a poll, never read, and what came after it waits until it has been served.
  std::optional<InputEvent> readInput();  // the next key, button press or wheel turn, if any
  std::optional<KeyPress> readKey();      // the next key; presses and turns before it are dropped
  bool inputQueued() const { return !input_.empty(); }
  // What is armed now; EventScope changes it for as long as a screen waits.
  const ArmedEvents& armedEvents() const { return armed_; }
  // A typed line: the prompt as given, the line echoed with editing (Backspace, Left, Right,
  // Home, End, Del; Esc clears it); ENTER ends it. Bound keys and the clock event that come
  // while it is typed are served when it ends.
  std::string readLine(std::string_view prompt);
  // The prompt the program waits at, with its text and the room for a typed line; the front end
  // hears of every change.
  void setPrompt(Prompt prompt, std::string_view text = {}, size_t room = 0);
  Prompt prompt() const { return prompt_; }
  const std::string& promptText() const { return promptText_; }
  size_t promptRoom() const { return promptRoom_; }

  // Mouse driver. The pointer is where the player's mouse is, wherever that is on the screen.
  int mouseReset();
  // The button presses at the head of the input, taken: (left, right).
  std::pair<int, int> mousePresses();
  void showPointer();
  void hidePointer();
  std::pair<int, int> pointerPosition() const { return {pointerX_, pointerY_}; }
  void movePointer(int x, int y);
  // While the program waits for anything a click answers, the pointer shows on every screen.
  void setClickWait(bool on) { clickWait_ = on; }
  bool clickWait() const { return clickWait_; }
  // The pointer shows where a click does something: where the program shows it (over the
  // graphics screen), during a click wait, and over the function-key labels.
  bool pointerVisible() const;
  // How often the player has moved the mouse (the program's own moves do not count).
  long pointerMotions() const { return pointerMotions_; }

  // Speaker: a tone waits until it has sounded; music follows its foreground or background mode.
  void tone(int frequencyHz, double ticks);
  void playMusic(std::string_view music);
  // The latest tones, as many as the front end keeps (soundLogLimit).
  const std::deque<SoundLogEntry>& soundLog() const { return soundLog_; }
  // Whether the speaker is heard: false when the front end found no sound device.
  virtual bool soundDevice() const { return true; }

  // Printer: lines appended to the printer file. Return 0 or an error number.
  int printLine(std::string_view text);

  // Command processor: "type FILE" shows a text file with ANSI sequences; the saved-game listing
  // writes "dir *.lpd>dirdir". Their results are not examined.
  void typeFile(std::string_view name);
  void writeSavedGameListing(std::string_view listingName);
  // Where the program keeps its files, as the player finds it: the current directory, with the
  // home directory as "~".
  virtual std::string playFolder() const;

  // Where this build of the game runs, for the title screen's credit line.
  virtual std::string_view edition() const { return "for Linux"; }
  // What the program does when the front end may go without warning (a web page hidden or left):
  // keeps the game in progress. It runs at once and must not wait; nothing when not set.
  void setGameKeeper(std::function<void()> keeper) { gameKeeper_ = std::move(keeper); }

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
  virtual void onPromptChanged() {}
  // Before every file operation: 0, or the error number that fails it (a script's injected
  // fault; storage that could not be reached).
  virtual int injectedFault(FileOp op) { (void)op; return 0; }
  // A lock shared with other programs that reach the same files another way (a browser's other
  // tabs), taken with the lock file's: 0 and its release, or 55 while another holds it.
  virtual FileResult<std::function<void()>> sharedLock(std::string_view name, std::chrono::milliseconds patience) {
    (void)name;
    (void)patience;
    return {};
  }
  // Runs the game keeper, if one is set.
  void keepGame() const {
    if (gameKeeper_) gameKeeper_();
  }
  // Whether input came or an event was served since the last call: a front end's wait then
  // returns at once, so the answer is on screen within a frame.
  bool takeNewInput();
  // After a file was written: 0, or the error number that fails the write (the files must last).
  virtual int afterFileWritten() { return 0; }
  // How many of the latest tones the sound log keeps; none unless the front end shows them.
  virtual size_t soundLogLimit() const { return 0; }
  // How long before the end of a tone the flow may go on, so the next tone is queued in time.
  virtual double toneLookaheadSeconds() const { return 0; }

  // Input from the front end, queued in the order it came. A left click on a function-key label
  // is that function key; buttons and the wheel count only with a mouse present.
  void pressKey(const KeyPress& key);
  void setPointerFromDevice(int x, int y);
  void pressMouseButton(bool left, int x, int y);
  void turnWheel(int notches);
  int mouseButtons() const { return mouseButtons_; }
  const MachineOptions& options() const { return options_; }

 private:
  friend class EventScope;
  // Arms the events of a screen; a clock tick armed anew comes at once, then one every period.
  void arm(ArmedEvents armed);
  void step(double idleUntilMonotonic);
  std::string typeLine(int row, int column, size_t room);
  void serveEvents();
  // The event a queued key stands for, or -1 for input the program reads.
  int boundEventOf(const InputEvent& input) const;
  // Puts the bound keys at the head that cannot be served yet (a line is typed, or their own
  // handler runs) aside, in order, so the input behind them can be read.
  void setAsideHeldEvents();
  // Whether a bound key that came before the input at the head is still to be served.
  bool eventComesFirst() const;
  void queueInput(const InputEvent& input);
  void waitForSound(double endSeconds);
  void queueTone(int frequencyHz, double seconds);

  MachineOptions options_;
  Display display_;
  FileSystem files_;
  KeptGameStore keptGame_{files_};
  std::deque<InputEvent> input_;
  std::deque<int> heldEvents_;  // bound keys set aside until they can be served, in order
  long inputArrived_ = 0;       // input come and events served, so a front end's wait ends on them
  long inputSeen_ = 0;
  bool droppingInput_ = false;
  ArmedEvents armed_;
  std::array<bool, kKeyEventCount> eventRunning_{};
  int eventsHeld_ = 0;

  double timerNextDue_ = 0;
  bool timerRunning_ = false;

  Prompt prompt_ = Prompt::None;
  std::string promptText_;
  size_t promptRoom_ = 0;
  std::function<void()> gameKeeper_;

  int mouseButtons_ = 0;
  int pointerShown_ = -1;
  bool clickWait_ = false;
  int pointerX_ = 0, pointerY_ = 0;
  long pointerMotions_ = 0;

  ToneQueue toneQueue_;
  MusicState musicState_;
  std::deque<SoundLogEntry> soundLog_;
};

// Arms what a screen acts on for as long as the screen waits, and gives back what was armed
// before when it ends, by return or by any way out.
class EventScope {
 public:
  EventScope(Machine& machine, ArmedEvents armed);
  ~EventScope();
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

 private:
  Machine& machine_;
  ArmedEvents before_;
};

// Sets a prompt for as long as it lives and gives back the one before.
class PromptScope {
 public:
  PromptScope(Machine& machine, Prompt prompt, std::string_view text = {}, size_t room = 0);
  ~PromptScope();
  PromptScope(const PromptScope&) = delete;
  PromptScope& operator=(const PromptScope&) = delete;

 private:
  Machine& machine_;
  Prompt prompt_;
  std::string text_;
  size_t room_;
};

}  // namespace lap
