#include "files/setup_file.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "input/key_wait.h"
#include "platform/number_text.h"
#include "screen/layout.h"
#include "shell/errors.h"

namespace lap {

namespace {

constexpr int kValues = 19;

int asInt(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}
  // A number: line ends and blanks before it skipped, ending at a blank, comma or line end.
  bool number(double& value) {
    skip(" \t\r\n");
    if (pos_ >= text_.size()) return false;
    value = readNumber(take(" ,\r\n"));
    skip(" ");
    endItem();
    return true;
  }
  // A text: blanks before it skipped, ending at a comma or line end.
  bool text(std::string& value) {
    skip(" ");
    if (pos_ >= text_.size()) return false;
    value = std::string(take(",\r\n"));
    endItem();
    return true;
  }

 private:
  void skip(std::string_view chars) {
    while (pos_ < text_.size() && chars.find(text_[pos_]) != std::string_view::npos) ++pos_;
  }
  std::string_view take(std::string_view stops) {
    const size_t start = pos_;
    while (pos_ < text_.size() && stops.find(text_[pos_]) == std::string_view::npos) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  void endItem() {
    if (pos_ < text_.size() && text_[pos_] == ',') {
      ++pos_;
    } else if (pos_ < text_.size() && text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (pos_ < text_.size() && text_[pos_] == '\n') {
      ++pos_;
    }
  }
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

SetupValues currentSetupValues(const Context& ctx) {
  const Setup& s = ctx.setup;
  const GameState& g = ctx.game;
  SetupValues v;
  v.boardColour = s.boardColour;
  v.edgeColour = s.edgeColour;
  v.stone2Colour = s.stone2Colour;
  v.stone1Colour = s.stone1Colour;
  v.easyMode = v.easyModeAgain = g.easyMode;
  v.autoPlay = g.autoPlay;
  v.skipFlag = g.skipFlag;
  v.reserved = s.reservedValue;
  v.tuneSwitch = s.tuneSwitch;
  v.soundSwitch = s.soundSwitch;
  v.fanfareSwitch = s.fanfareSwitch;
  v.playNext = s.playNext;
  v.blackWhite = s.blackWhite;
  v.displayMode = s.displayMode;
  v.tune = s.currentTune;
  v.delay = s.delay;
  v.timerSetting = s.timerSetting;
  v.timerFlag = s.timerFlag;
  return v;
}

std::string formatSetupFile(const SetupValues& v) {
  std::string text;
  for (double value : {v.boardColour, v.edgeColour, v.stone2Colour, v.stone1Colour, v.easyMode, v.autoPlay,
                       v.skipFlag, v.reserved, v.tuneSwitch, v.soundSwitch, v.fanfareSwitch, v.playNext,
                       v.blackWhite, v.displayMode, v.easyModeAgain})
    text += numberText(static_cast<float>(value)) + "\r\n";
  text += v.tune + "\r\n";
  for (double value : {v.delay, v.timerSetting, v.timerFlag}) text += numberText(static_cast<float>(value)) + "\r\n";
  return text;
}

int parseSetupFile(std::string_view text, SetupValues& v) {
  ItemReader reader(text);
  double* numbers[15] = {&v.boardColour, &v.edgeColour, &v.stone2Colour, &v.stone1Colour, &v.easyMode,
                         &v.autoPlay,    &v.skipFlag,   &v.reserved,     &v.tuneSwitch,   &v.soundSwitch,
                         &v.fanfareSwitch, &v.playNext, &v.blackWhite,   &v.displayMode,  &v.easyModeAgain};
  int read = 0;
  for (double* target : numbers) {
    if (!reader.number(*target)) return read;
    ++read;
  }
  if (!reader.text(v.tune)) return read;
  ++read;
  for (double* target : {&v.delay, &v.timerSetting, &v.timerFlag}) {
    if (!reader.number(*target)) return read;
    ++read;
  }
  return read;
}

std::optional<std::string> setupFileName(const std::string& key) {
  if (key.size() != 1) return std::nullopt;
  const unsigned char c = static_cast<unsigned char>(key[0]);
  if (c <= ' ' || c >= 127 || c == '/' || c == '.' || c == '\\') return std::nullopt;
  return std::string("settings.lp") + static_cast<char>(std::toupper(c));
}

void saveSetup(Context& ctx) {
  printAt(ctx, 23, 1, "Press a letter or a number:");
  const std::string key = keyWait(ctx);
  if (auto name = setupFileName(key)) {
    const std::string content = formatSetupFile(currentSetupValues(ctx));
    withErrorHandling(ctx, [&] { return ctx.machine.files().replaceFile(*name, content); });
  }
  clearRow23(ctx);
}

void loadSetup(Context& ctx) {
  ctx.machine.tone(7000, 0.1);
  std::string key;
  if (ctx.setup.setupToLoad != 0) {
    key = std::to_string(ctx.setup.setupToLoad);
    ctx.setup.setupToLoad = 0;
  } else {
    printAt(ctx, 23, 1, "Press a letter or a number:");
    key = keyWait(ctx);
  }
  const auto name = setupFileName(key);
  if (!name) return;
  FileResult<std::string> file;
  if (!withErrorHandling(ctx, [&] {
        file = ctx.machine.files().readFile(*name);
        return file.error;
      }))
    return;
  SetupValues v = currentSetupValues(ctx);
  const int read = parseSetupFile(file.value, v);
  // The values are taken as far as the file holds them.
  Setup& s = ctx.setup;
  GameState& g = ctx.game;
  int* targets[15] = {&s.boardColour, &s.edgeColour, &s.stone2Colour, &s.stone1Colour, &g.easyMode,
                      &g.autoPlay,    &g.skipFlag,   nullptr,         &s.tuneSwitch,   &s.soundSwitch,
                      &s.fanfareSwitch, nullptr,     &s.blackWhite,   &s.displayMode,  &g.easyMode};
  const double values[15] = {v.boardColour, v.edgeColour, v.stone2Colour, v.stone1Colour, v.easyMode,
                             v.autoPlay,    v.skipFlag,   v.reserved,     v.tuneSwitch,   v.soundSwitch,
                             v.fanfareSwitch, v.playNext, v.blackWhite,   v.displayMode,  v.easyModeAgain};
  for (int i = 0; i < std::min(read, 15); ++i)
    if (targets[i]) *targets[i] = asInt(values[i]);
  if (read > 7) s.reservedValue = static_cast<float>(v.reserved);
  if (read > 11 && s.playNext == 0) s.playNext = asInt(v.playNext);
  if (read > 15) s.currentTune = v.tune;
  if (read > 16) s.delay = asInt(v.delay);
  if (read > 17) s.timerSetting = static_cast<float>(v.timerSetting);
  if (read > 18) s.timerFlag = asInt(v.timerFlag);
  if (read < kValues) handleError(ctx, fileError::kPastEnd);
}

}  // namespace lap
