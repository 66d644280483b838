#include "platform/headless/headless_machine.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "formats/cp437.h"
#include "platform/png/png_writer.h"

namespace lap {

namespace {
// A run whose script has not moved on for this long is stuck: the program no longer reads input.
constexpr double kStuckSeconds = 6 * 3600;
// Calls without virtual time moving on that only a program spinning on its input can make.
constexpr long kStalledCallLimit = 1'000'000;
}  // namespace

HeadlessMachine::HeadlessMachine(const MachineOptions& options, std::vector<ScriptLine> script)
    : Machine(options), script_(std::move(script)) {
  speaker().keepLog(kSoundLogEntries);
  // The final files are written however the run ends, also before the script is reached.
  for (const ScriptLine& line : script_) {
    if (line.command == ScriptCommand::FinalText) finalTexts_.push_back(line.text);
    if (line.command == ScriptCommand::FinalScreenshot) finalScreenshots_.push_back(line.text);
  }
}

void HeadlessMachine::idleUntil(double monotonic) { now_ = std::max(now_, monotonic); }

void HeadlessMachine::noteActivity() {
  if (now_ != activityTime_) {
    activityTime_ = now_;
    stalledCalls_ = 0;
    return;
  }
  if (++stalledCalls_ <= kStalledCallLimit) return;
  // The program will not wait again to hear that the run ends: it ends here, with its final files.
  std::fprintf(stderr, "headless machine: the virtual clock stands still at %.3f s: the program reads its input "
                       "over and over without letting time pass\n", now_);
  finish();
  std::exit(kScriptFailed);
}

void HeadlessMachine::fail(const ScriptLine& line, const std::string& message) {
  if (stopping()) return;
  std::fprintf(stderr, "script line %d: %s\n", line.lineNumber, message.c_str());
  requestStop(kScriptFailed);
}

std::string HeadlessMachine::visibleText(int row, int column) const {
  return cp437ToUtf8(display().shownRowText(row).substr(static_cast<size_t>(column - 1)));
}

int HeadlessMachine::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return -1;
  std::vector<uint8_t> screen(kScreenWidth * kScreenHeight);
  display().renderShown(screen.data(), true);
  return screen[y * kScreenWidth + x];
}

bool HeadlessMachine::textAt(int row, int column, const std::string& text) const {
  return visibleText(row, column).rfind(text, 0) == 0;
}

void HeadlessMachine::runScript(bool atInputRead) {
  if (running_ || stopping()) return;
  struct Reentry {
    bool& flag;
    explicit Reentry(bool& f) : flag(f) { flag = true; }
    ~Reentry() { flag = false; }
  } reentry(running_);
  // After a key the lines go on once the program used it and reads input again; after a burst,
  // at the first step once every key of it is used, also while the program is busy (a tune plays).
  if (waitingForUse_) {
    if (!used_ || (waitingForBurst_ ? input().inputQueued() : !atInputRead)) {
      if (now_ - lastProgress_ > kStuckSeconds && next_ < script_.size())
        fail(script_[next_], "the program has not read input for hours of virtual time");
      return;
    }
    waitingForUse_ = false;
    waitingForBurst_ = false;
  }
  while (next_ < script_.size()) {
    const ScriptLine& line = script_[next_];
    switch (line.command) {
      case ScriptCommand::Key:
      case ScriptCommand::Type:
        if (!atInputRead || input().inputQueued()) {
          if (now_ - lastProgress_ > kStuckSeconds) fail(line, "the program has not read input for hours of virtual time");
          return;
        }
        used_ = false;
        waitingForUse_ = true;
        // The key is used when the program reads it, when its event is served, or when the event
        // is set aside until a typed line or its own handler ends.
        pressKey(line.keys[keyIndex_]);
        if (++keyIndex_ == line.keys.size()) {
          keyIndex_ = 0;
          ++next_;
        }
        lastProgress_ = now_;
        return;
      case ScriptCommand::Burst:
        if (!atInputRead || input().inputQueued()) {
          if (now_ - lastProgress_ > kStuckSeconds) fail(line, "the program has not read input for hours of virtual time");
          return;
        }
        // Typed ahead: every key waits in the queue before the program reads any.
        used_ = false;
        waitingForUse_ = waitingForBurst_ = true;
        for (const KeyPress& key : line.keys) pressKey(key);
        ++next_;
        lastProgress_ = now_;
        return;
      case ScriptCommand::Click:
      case ScriptCommand::Wheel:
        if (!atInputRead || input().inputQueued()) {
          if (now_ - lastProgress_ > kStuckSeconds) fail(line, "the program has not read input for hours of virtual time");
          return;
        }
        if (line.command == ScriptCommand::Click) {
          setPointerFromDevice(line.x, line.y);
          pressMouseButton(line.leftButton, line.x, line.y);
        } else {
          turnWheel(line.count);
        }
        // Without a mouse, or on a label with the right button, nothing comes of it.
        used_ = !input().inputQueued();
        waitingForUse_ = true;
        ++next_;
        lastProgress_ = now_;
        return;
      case ScriptCommand::Wait:
      case ScriptCommand::WaitFor:
      case ScriptCommand::WaitForPixel: {
        if (!lineStarted_) {
          lineStarted_ = true;
          lineDeadline_ = now_ + line.seconds;
        }
        const bool done = line.command == ScriptCommand::Wait      ? atInputRead && now_ >= lineDeadline_
                          : line.command == ScriptCommand::WaitFor ? textAt(line.y, line.x, line.text)
                                                                   : pixelAt(line.x, line.y) == line.colour;
        if (!done) {
          if (line.command == ScriptCommand::WaitFor && now_ >= lineDeadline_) {
            fail(line, "waited " + std::to_string(static_cast<long>(line.seconds)) + " s for \"" +
                           line.text + "\" at row " + std::to_string(line.y) + ", column " +
                           std::to_string(line.x) + "; the screen shows \"" +
                           visibleText(line.y, line.x) + "\"");
          }
          if (line.command == ScriptCommand::WaitForPixel && now_ >= lineDeadline_) {
            fail(line, "waited " + std::to_string(static_cast<long>(line.seconds)) + " s for colour " +
                           std::to_string(line.colour) + " at pixel " + std::to_string(line.x) + ", " +
                           std::to_string(line.y) + "; found " + std::to_string(pixelAt(line.x, line.y)));
          }
          if (now_ - lineDeadline_ > kStuckSeconds)
            fail(line, "the program has not read input for hours of virtual time");
          return;
        }
        lineStarted_ = false;
        ++next_;
        lastProgress_ = now_;
        break;
      }
      case ScriptCommand::Quit:
        requestStop(0);
        return;
      default:
        execute(line);
        if (stopping()) return;
        ++next_;
        lastProgress_ = now_;
        break;
    }
  }
  requestStop(0);
}

void HeadlessMachine::execute(const ScriptLine& line) {
  switch (line.command) {
    case ScriptCommand::Move:
      setPointerFromDevice(line.x, line.y);
      break;
    case ScriptCommand::Expect:
      if (!textAt(line.y, line.x, line.text))
        fail(line, "expected \"" + line.text + "\" at row " + std::to_string(line.y) + ", column " +
                       std::to_string(line.x) + "; the screen shows \"" + visibleText(line.y, line.x) + "\"");
      break;
    case ScriptCommand::ExpectPixel: {
      const int found = pixelAt(line.x, line.y);
      if (found != line.colour)
        fail(line, "expected colour " + std::to_string(line.colour) + " at pixel " + std::to_string(line.x) +
                       ", " + std::to_string(line.y) + "; found " + std::to_string(found));
      break;
    }
    case ScriptCommand::ExpectPointer:
      if (pointerVisible() != line.leftButton)
        fail(line, std::string("expected the pointer ") + (line.leftButton ? "shown" : "hidden") + "; it is " +
                       (pointerVisible() ? "shown" : "hidden"));
      break;
    case ScriptCommand::Screenshot:
      if (!writeScreenshot(line.text)) requestStop(kScriptFailed);
      break;
    case ScriptCommand::DumpText:
      if (!writeText(line.text)) requestStop(kScriptFailed);
      break;
    case ScriptCommand::SoundLog:
      if (!writeSoundLog(line.text)) requestStop(kScriptFailed);
      break;
    case ScriptCommand::Fault:
      faults_.push_back({line.faultOp, line.errorNumber, line.count});
      break;
    case ScriptCommand::Kill:
      faults_.push_back({line.faultOp, 0, line.count});
      break;
    case ScriptCommand::Stop:
      // Stopped as a suspended program is, holding what it holds, until another sends SIGCONT.
      ::raise(SIGSTOP);
      break;
    case ScriptCommand::MemoryLog:
      if (!appendMemoryLog(line.text)) requestStop(kScriptFailed);
      break;
    default:
      break;
  }
}

int HeadlessMachine::injectedFault(FileOp op) {
  for (Fault& fault : faults_) {
    if (fault.remaining > 0 && (!fault.op || *fault.op == op)) {
      --fault.remaining;
      if (fault.errorNumber != 0) return fault.errorNumber;
      // A kill waits for its count-th operation, then ends the process as a crash would.
      if (fault.remaining == 0) ::raise(SIGKILL);
      return 0;
    }
  }
  return 0;
}

namespace {

// Whether a file was written; says so on standard error when it was not.
bool written(std::ofstream& out, const std::string& path, const char* what) {
  out.close();
  if (out) return true;
  std::fprintf(stderr, "headless machine: cannot write the %s %s\n", what, path.c_str());
  return false;
}

}  // namespace

bool HeadlessMachine::appendMemoryLog(const std::string& path) {
  std::ifstream status("/proc/self/status");
  std::string line, rss, peak;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) rss = line.substr(6);
    if (line.rfind("VmHWM:", 0) == 0) peak = line.substr(6);
  }
  std::ofstream out(path, std::ios::app);
  out << "rss" << rss << " peak" << peak << "\n";
  return written(out, path, "memory log");
}

bool HeadlessMachine::writeText(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (int row = 1; row <= kTextRows; ++row) out << cp437ToUtf8(display().shownRowText(row)) << '\n';
  return written(out, path, "text dump");
}

bool HeadlessMachine::writeScreenshot(const std::string& path) {
  std::vector<uint8_t> screen(kScreenWidth * kScreenHeight);
  display().renderShown(screen.data(), true);
  if (writeScreenPng(path, screen.data())) return true;
  std::fprintf(stderr, "headless machine: cannot write the screenshot %s\n", path.c_str());
  return false;
}

bool HeadlessMachine::writeSoundLog(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  char line[80];
  for (const SoundLogEntry& entry : speaker().soundLog()) {
    std::snprintf(line, sizeof line, "%.4f %d %.4f\n", entry.startSeconds, entry.frequencyHz, entry.seconds);
    out << line;
  }
  return written(out, path, "sound log");
}

bool HeadlessMachine::finish() {
  bool all = true;
  for (const auto& path : finalTexts_) all = writeText(path) && all;
  for (const auto& path : finalScreenshots_) all = writeScreenshot(path) && all;
  return all;
}

}  // namespace lap
