#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/machine.h"
#include "platform/speaker_synth.h"

namespace lap {

// The machine in a web page: the 640 x 350 screen put on the page's canvas (the pointer and the
// cursor of a typed line on a second canvas above it), keys and mouse from the page, the speaker
// through Web Audio, the play directory in the browser's storage, and the browser's clock. The
// program's waits give the browser its turn (Asyncify), so the game's flow runs unchanged.
class WebMachine : public Machine {
 public:
  explicit WebMachine(const MachineOptions& options);
  // The files live in the browser's storage, offered for download on the page.
  std::string playFolder() const override { return "this browser (\"Saved games and scores\" below)"; }

 protected:
  double monotonicSeconds() override;
  void pumpInput() override;
  void present() override;
  void idleUntil(double monotonic) override;
  double pollIdleSeconds() const override { return 0.1; }
  void onToneQueued(const ToneSegment& segment) override;
  double toneLookaheadSeconds() const override { return 0.03; }
  int afterFileWritten() override;

 private:
  void showPicture(double now);
  void showOverlay(double now);
  void feedSpeaker();

  double start_;
  std::vector<uint8_t> colours_;
  std::vector<uint32_t> picture_;
  std::vector<uint32_t> shownPicture_;
  std::vector<uint32_t> overlay_;
  uint64_t shownGeneration_ = ~0ull;
  double lastPicture_ = -1;
  double lastYield_ = 0;
  bool shownBlink_ = false;
  bool shownPointer_ = false;
  int shownPointerX_ = -1, shownPointerY_ = -1;
  bool shownTextCursor_ = false;
  int shownCursorRow_ = 0, shownCursorColumn_ = 0;
  std::unique_ptr<SpeakerSynth> synth_;
  std::vector<float> samples_;
};

}  // namespace lap
