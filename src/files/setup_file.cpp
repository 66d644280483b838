#include "files/setup_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "base/error_rule.h"
#include "input/key_wait.h"
#include "screen/layout.h"
#include "sound/tunes.h"

namespace lap {

namespace {

// A set-up file is 19 short lines; what lies beyond this is no part of one.
constexpr size_t kSetupFileBytes = 4 << 10;

int asInt(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

double numberOf(int setting) { return setting; }
double numberOf(float setting) { return setting; }
double numberOf(Switch setting) { return setting.value(); }
double numberOf(bool setting) { return setting ? 1 : 0; }
double numberOf(TimeLimit setting) { return static_cast<int>(setting); }
void take(int& setting, double value) { setting = asInt(value); }
void take(float& setting, double value) { setting = static_cast<float>(value); }
void take(Switch& setting, double value) { setting = Switch(asInt(value)); }
void take(bool& setting, double value) { setting = value > 0; }
void take(TimeLimit& setting, double value) {
  setting = value < 0 ? TimeLimit::On : value > 0 ? TimeLimit::Off : TimeLimit::NeverSet;
}

// A numbered line of the set-up file: the setting it is written from and how a loaded value is
// taken into the settings.
struct SetupField {
  double (*written)(const RestartState&);
  void (*taken)(RestartState&, double);
};

// The line of a setting that is written and read back as it is.
#define SETUP_FIELD(setting) \
  SetupField { [](const RestartState& c) { return numberOf(c.setting); }, [](RestartState& c, double v) { take(c.setting, v); } }

// Lines 1-19; the tune of line 16 is the one text and is taken apart.
const SetupField kSetupFields[kSetupLines + 1] = {
    {},
    SETUP_FIELD(setup.boardColour),
    SETUP_FIELD(setup.edgeColour),
    SETUP_FIELD(setup.stone2Colour),
    SETUP_FIELD(setup.stone1Colour),
    SETUP_FIELD(ui.easyMode),
    SETUP_FIELD(ui.autoPlay),
    SETUP_FIELD(ui.skipFlag),
    SETUP_FIELD(setup.reservedValue),  // nothing uses it; written as the last set-up file loaded had it
    SETUP_FIELD(setup.tuneSwitch),
    SETUP_FIELD(setup.soundSwitch),
    SETUP_FIELD(setup.fanfareSwitch),
    // The play-next switch: a file turns it on, but never turns off a "/PN" of the command line.
    {[](const RestartState& c) { return numberOf(c.setup.playNext); },
     [](RestartState& c, double v) {
       if (!c.setup.playNext) take(c.setup.playNext, v);
     }},
    SETUP_FIELD(setup.blackWhite),
    SETUP_FIELD(setup.displayMode),
    SETUP_FIELD(ui.easyMode),  // Easy mode written again; this second line is the one that counts
    {},
    SETUP_FIELD(setup.delay),
    SETUP_FIELD(setup.timerSetting),
    SETUP_FIELD(setup.timerFlag),
};

#undef SETUP_FIELD

// The set-up file a key names; function and cursor keys name none.
std::optional<std::string> fileNameOfKey(const KeyPress& key) {
  if (key.extended) return std::nullopt;
  return setupFileName(static_cast<char>(key.code));
}

// The prompt for the letter or digit that names a set-up file, and the key.
KeyPress keyForName(Context& ctx) {
  constexpr const char* kPrompt = "Press a letter or a number:";
  printAt(ctx.screen(), place::kMessage, kPrompt);
  const PromptScope letter(ctx.machine.input(), Prompt::Character, kPrompt);
  return keyWait(ctx);
}

}  // namespace

SetupValues setupValuesOf(const RestartState& settings) {
  SetupValues values;
  for (int line = 1; line <= kSetupLines; ++line)
    if (line != kSetupTuneLine) values.numbers[line] = kSetupFields[line].written(settings);
  values.tune = settings.setup.currentTune;
  return values;
}

void applySetupValues(RestartState& settings, const SetupValues& values, int lines) {
  for (int line = 1; line <= std::min(lines, kSetupLines); ++line) {
    if (line == kSetupTuneLine) settings.setup.currentTune = values.tune;
    else kSetupFields[line].taken(settings, values.numbers[line]);
  }
}

KeyPress saveSetup(Context& ctx) {
  KeyPress key = keyForName(ctx);
  if (const auto name = fileNameOfKey(key)) {
    const std::string content = formatSetupFile(setupValuesOf(ctx));
    // Where the front end's storage says why (a browser's), the player is told so at once.
    const char* why = nullptr;
    const bool saved = withErrorHandling(ctx, [&] {
      const int error = ctx.machine.files().replaceFile(*name, content);
      why = ctx.machine.files().failureWords(error);
      return why ? 0 : error;
    }) && !why;
    if (!saved) {
      clearRow23(ctx.screen());
      printAt(ctx.screen(), place::kMessage,
              why ? std::string("Setup not saved: ") + why + ". Press SPACE to continue" : "Setup not saved. Press SPACE to continue");
      key = keyWait(ctx);
    }
  }
  clearRow23(ctx.screen());
  return key;
}

std::optional<KeyPress> loadSetup(Context& ctx) {
  ctx.events.tone(7000, 0.1);
  std::optional<KeyPress> key;
  std::optional<std::string> name;
  if (ctx.setup.setupToLoad != 0) {
    name = setupFileName(static_cast<char>('0' + ctx.setup.setupToLoad));
    ctx.setup.setupToLoad = 0;
  } else {
    key = keyForName(ctx);
    name = fileNameOfKey(*key);
  }
  if (!name) return key;
  FileResult<std::string> file;
  if (!withErrorHandling(ctx, [&] {
        file = ctx.machine.files().readFirst(*name, kSetupFileBytes);
        return file.error;
      }))
    return key;
  SetupValues values = setupValuesOf(ctx);
  const int lines = parseSetupFile(file.value, values);
  // The values are taken as far as the file holds them.
  applySetupValues(ctx, values, lines);
  if (lines < kSetupLines) handleError(ctx, fileError::kPastEnd);
  // A tune that would hold the game for longer is told about once, here.
  if (lines >= kSetupTuneLine && musicSeconds(values.tune) > kLongestMatchTuneSeconds) {
    clearRow23(ctx.screen());
    printAt(ctx.screen(), place::kMessage, "The set-up's tune plays only its first 5 seconds. Press SPACE to continue");
    key = keyWait(ctx);
    clearRow23(ctx.screen());
  }
  return key;
}

}  // namespace lap
