#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/machine/machine.h"

namespace lap {

// The machine with a virtual clock and a scripted player. Every poll moves the clock on by one
// clock tick (1/18.2 s); waits jump ahead. The same script and the same files give the same
// screens, sounds and files on every run.
class HeadlessMachine : public Machine {
 public:
  // The exit status of a run whose script failed (an expect that did not hold, a wait-for that
  // timed out, a program that stopped reading input), apart from any status the program gives.
  static constexpr int kScriptFailed = 3;

  // The sound log keeps the latest tones up to this many (some 2 MB), whatever a script plays.
  static constexpr size_t kSoundLogEntries = 100'000;

  HeadlessMachine(const MachineOptions& options, std::vector<ScriptLine> script);
  // Writes the final-text and final-screenshot files; called however the run ends. False when
  // one could not be written (the reason is on standard error).
  bool finish();

 protected:
  double monotonicSeconds() override { return now_; }
  void pumpInput() override {
    noteActivity();
    runScript(false);
  }
  void present() override {}
  void idleUntil(double monotonic) override;
  double pollIdleSeconds() const override { return kClockTickSeconds; }
  void beforeInputRead() override {
    noteActivity();
    runScript(true);
  }
  void onInputConsumed() override { used_ = true; }
  void onEventServed() override { used_ = true; }
  int injectedFault(FileOp op) override;

 private:
  struct Fault {
    std::optional<FileOp> op;
    int errorNumber;  // 0: the operation kills the program instead
    int remaining;
  };
  // Ends the process (with the final files) when the program keeps polling or reading input while
  // virtual time stands still.
  void noteActivity();
  void runScript(bool atInputRead);
  void execute(const ScriptLine& line);
  bool textAt(int row, int column, const std::string& text) const;
  // The colour of a pixel of the screen shown, or -1 off the screen.
  int pixelAt(int x, int y) const;
  std::string visibleText(int row, int column) const;
  // Says why the script failed and ends the run (once).
  void fail(const ScriptLine& line, const std::string& message);
  // Each writes one output of the run; false (with a message) when it could not be written.
  bool writeText(const std::string& path);
  bool writeScreenshot(const std::string& path);
  bool writeSoundLog(const std::string& path);
  bool appendMemoryLog(const std::string& path);

  std::vector<ScriptLine> script_;
  double now_ = 0;
  size_t next_ = 0;
  size_t keyIndex_ = 0;
  bool waitingForUse_ = false;
  bool waitingForBurst_ = false;  // a burst's keys are all to be used before the next line
  bool used_ = false;
  bool lineStarted_ = false;
  double lineDeadline_ = 0;
  double lastProgress_ = 0;
  bool running_ = false;
  double activityTime_ = -1;
  long stalledCalls_ = 0;
  std::vector<Fault> faults_;
  std::vector<std::string> finalTexts_;
  std::vector<std::string> finalScreenshots_;
};

}  // namespace lap
