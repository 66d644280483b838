#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/front_end.h"
#include "platform/machine/machine.h"
#include "solver/solver.h"
#include "platform/devices/screen_scaler.h"
#include "platform/devices/speaker_synth.h"

namespace lap {

// The machine in a web page: the 640 x 350 screen put on the page's canvas (the pointer and the
// cursor of a typed line shown above it by the page), keys, mouse and touch from the page, the
// speaker through Web Audio, the play directory in the browser's storage, and the browser's
// clock. The program's waits give the browser its turn (Asyncify), so the game's flow runs
// unchanged. The page hears which prompt the program waits at, so it can offer a text field and
// keys of its own on a touch screen.
class WebMachine : public Machine, public FrontEnd {
 public:
  explicit WebMachine(const MachineOptions& options);
  ~WebMachine() override;
  // The files live in the browser's storage, offered for download on the page.
  std::string playFolder() const override { return "this browser (\"Saved games and scores\" below)"; }
  std::string_view edition() const override { return "in this browser"; }
  std::string_view localHallName() const override { return "This browser"; }
  std::string_view viewName() const override { return "page"; }
  void moveMade(Refusal refusal) override;
  // The page tells the game in words beside the picture (lapidora-mirror.js).
  bool tellsInWords() const override { return true; }
  void showInWords(const GameInWords& game) override;
  void announce(std::string_view words) override;
  // As the page's option says: on a touch screen at once unless the player turned it off.
  LayingOrder layingOrder() override;
  // The hint's search in the page's two workers, where they can be started; else here, one shape
  // after the other.
  SolverResult searchForHint(const GamePosition& position, const SolveOptions& options);

  // The machine of the page, while there is one.
  static WebMachine* ofPage() { return page_; }
  // Keeps the game in progress at once, without giving the browser its turn: the page is being
  // hidden or left and may be gone before anything it waits for comes.
  void keepGameNow();
  // The text of the screen shown, 25 lines of 80 characters.
  std::string screenText() const;

 protected:
  double monotonicSeconds() override;
  void pumpInput() override;
  void present() override;
  void idleUntil(double monotonic) override;
  double pollIdleSeconds() const override { return 0.1; }
  void onToneQueued(const ToneSegment& segment) override;
  double toneLookaheadSeconds() const override { return 0.03; }
  bool soundSwitchedOff() const override;
  void onPromptChanged() override;
  int beforeFileOperation(FileOp op) override;
  int afterFileWritten() override;
  const char* fileFailureWords(int error) const override;
  FileResult<std::function<void()>> sharedLock(std::string_view name, std::chrono::milliseconds patience) override;

 private:
  void showPicture(double now);
  void showPointerAndCursor(double now);
  void feedSpeaker();

  static WebMachine* page_;
  double start_;
  // Files written without waiting (the kept game, the listing): the file hooks give the browser no turn.
  bool withoutTurn_ = false;
  std::vector<uint8_t> colours_;
  std::vector<uint32_t> picture_;
  std::vector<uint32_t> shownPicture_;
  uint64_t shownGeneration_ = ~0ull;
  double lastPicture_ = -1;
  double lastYield_ = 0;
  bool shownBlink_ = false;
  bool shownBoardLayout_ = false;
  // The pointer and the typed line's cursor as shown last.
  bool shownPointer_ = false;
  int shownPointerX_ = -1, shownPointerY_ = -1;
  PixelRect shownCursor_;
  int shownCursorColour_ = 0;
  // The game in words as the page was told it last.
  GameInWords shownWords_;
  std::unique_ptr<SpeakerSynth> synth_;
  std::vector<float> samples_;
};

}  // namespace lap
