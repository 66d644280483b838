#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/clock.h"
#include "platform/machine/display.h"
#include "platform/disk/files.h"
#include "platform/machine/input_queue.h"
#include "platform/disk/kept_game_store.h"
#include "platform/machine/pointer.h"
#include "platform/machine/printer.h"
#include "platform/machine/speaker.h"

namespace lap {

// The saved-game listing the program writes at its start and the menu's "5" reads.
constexpr const char* kListingFile = "dirdir";

struct MachineOptions {
  bool mouse = true;
  // The time of day (seconds since midnight) and the date at the start. These are the headless
  // machine's fixed start; the window takes the system's local time instead.
  double clockStartSeconds = 12 * 3600;
  int startYear = 2027, startMonth = 1, startDay = 1;
  int volumePercent = 50;
  // How far the local time is ahead of UTC, for the date that is the same for everyone.
  double utcOffsetSeconds = 0;
  std::string printerPath = "lapidora.prn";
};

// The emulated machine the game talks to, made of its parts: the display, the files and the
// kept game, the clock, the input queue with its events, the pointer, the speaker and the
// printer. The game's flow blocks in its operations; each step of their waits pumps input, hands
// back the events due for the flow to act on, presents the screen and sleeps when nothing is due.
// Front ends supply time, input, presentation and audio through the hooks below.
class Machine : private Speaker::Host {
 public:
  explicit Machine(const MachineOptions& options);
  virtual ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Display& display() { return display_; }
  const Display& display() const { return display_; }
  const FileSystem& files() const { return files_; }
  KeptGameStore& keptGame() { return keptGame_; }
  const Clock& clock() const { return clock_; }
  InputQueue& input() { return input_; }
  Pointer& pointer() { return pointer_; }
  const Pointer& pointer() const { return pointer_; }
  Speaker& speaker() { return speaker_; }
  const Speaker& speaker() const { return speaker_; }
  const Printer& printer() const { return printer_; }

  // A step of waiting, in three parts, so that the flow acts on what came between them: the
  // front end's input is pumped (pump), the events due are taken one by one for the flow to act on
  // (takeEvent: an armed key, the window hidden, the clock tick, in that order, or the machine
  // stopping), then the picture is presented and time passes until `untilMonotonic` or the next
  // clock tick, new input ending the rest at once (rest). The machine acts on no event itself.
  void pump();
  [[nodiscard]] std::optional<Event> takeEvent();
  void rest(double untilMonotonic);
  // The machine's own monotonic time, on which the speaker's times are given, and how long a step
  // of waiting rests at most.
  double monotonicNow() { return monotonicSeconds(); }
  double stepSeconds() const { return pollIdleSeconds(); }
  // Whether the run is to end (the window closed, a hang-up, the script's end).
  bool stopping() const { return stopStatus_.has_value(); }

  // A typed line: the prompt as given, the line echoed with editing (Backspace, Left, Right,
  // Home, End, Del; Esc clears it); ENTER ends it. Armed keys and the clock tick that come while
  // it is typed wait until it ends. Nothing when the machine stops meanwhile.
  std::optional<std::string> readLine(std::string_view prompt);
  // The mouse driver's reset: the pointer (see Pointer::reset), and the presses it had counted go.
  int mouseReset();
  // Whether the pointer is drawn now.
  bool pointerVisible() const { return pointer_.visible(display_); }

  // Command processor: "type FILE" shows a text file with ANSI sequences; the saved-game listing
  // writes "dir *.lpd>dirdir" (kListingFile). Their results are not examined.
  void typeFile(std::string_view name);
  void writeSavedGameListing(std::string_view listingName);
  // Where the program keeps its files, as the player finds it: the current directory, with the
  // home directory as "~".
  virtual std::string playFolder() const;
  // Whether the speaker is heard: false when the front end found no sound device.
  virtual bool soundDevice() const { return true; }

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
  // Before every file operation, the front end's own work on its files (a browser brings in what
  // its other tabs stored): 0, or the error number that fails the operation (storage that could
  // not be reached).
  virtual int beforeFileOperation(FileOp op) { (void)op; return 0; }
  // Then a fault injected by a test (a script's): 0, or the error number that fails the operation.
  virtual int injectedFault(FileOp op) { (void)op; return 0; }
  // The front end's words for the failures of its own storage (FileSystem::FailureWordsHook).
  virtual const char* fileFailureWords(int error) const { (void)error; return nullptr; }
  // A lock shared with other programs that reach the same files another way (a browser's other
  // tabs), taken with the lock file's: 0 and its release, or 55 while another holds it.
  virtual FileResult<std::function<void()>> sharedLock(std::string_view name, std::chrono::milliseconds patience) {
    (void)name;
    (void)patience;
    return {};
  }
  // After a file was written: 0, or the error number that fails the write (the files must last).
  virtual int afterFileWritten() { return 0; }
  // How long before the end of a tone the flow may go on, so the next tone is queued in time.
  virtual double toneLookaheadSeconds() const { return 0; }
  // Whether the player switched the sound off in the front end (a web page's key): the speaker
  // then takes no time.
  virtual bool soundSwitchedOff() const { return false; }
  // Whether input came or an event was served since the last call: a front end's wait then
  // returns at once, so the answer is on screen within a frame.
  bool takeNewInput() { return input_.takeNewInput(); }

  // Input from the front end, queued in the order it came. A left click on a function-key label
  // is that function key; buttons and the wheel count only with a mouse present.
  void pressKey(const KeyPress& key) { input_.push({InputEvent::Kind::Key, key}); }
  void setPointerFromDevice(int x, int y) { pointer_.movedByPlayer(x, y); }
  void pressMouseButton(bool left, int x, int y);
  void turnWheel(int notches);
  // The window was hidden (minimised): a timed game pauses.
  void windowHidden() { input_.noteWindowHidden(); }
  // The run is to end with this exit status: the next event taken says so.
  void requestStop(int exitStatus) {
    if (!stopStatus_) stopStatus_ = exitStatus;
  }
  const MachineOptions& options() const { return options_; }

 private:
  // A step of the machine's own waits (a typed line, background music waiting for room): input
  // and the picture, events left for the flow.
  void idleStep();
  std::optional<std::string> typeLine(int row, int column, size_t room);
  double speakerNow() override { return monotonicSeconds(); }
  bool idleForSpeaker() override;
  void toneQueued(const ToneSegment& segment) override { onToneQueued(segment); }
  double toneLookahead() const override { return toneLookaheadSeconds(); }
  bool speakerMuted() const override { return soundSwitchedOff(); }

  MachineOptions options_;
  Display display_;
  FileSystem files_;
  KeptGameStore keptGame_{files_};
  Clock clock_;
  InputQueue input_;
  Pointer pointer_;
  Speaker speaker_{*this};
  Printer printer_;
  std::optional<int> stopStatus_;
};

}  // namespace lap
