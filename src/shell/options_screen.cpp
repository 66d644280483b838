/*
 * Shows a page of the window and sound options the front end keeps, one line per option, and lets
 * the player change them by key or click. A key or a click picks a line, `changeLine` alters a
 * copy of the current options, and `PlayerOptions::change` writes the copy back, with any error
 * shown on the note row. The sound lines also set the game's own switches in `Setup`. Values are
 * drawn again on each pass of the loop, at least every half second, so changes made by other keys
 * show. ESC, a click on the legend or a click with any button but the left one goes back to the
 * menu.
 */
#include "shell/options_screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "formats/cp437.h"
#include "input/key_wait.h"
#include "platform/disk/play_folder.h"
#include "screen/layout.h"

namespace lap {

namespace {

constexpr int kTitleRow = 3;
constexpr int kFirstRow = 6;
constexpr int kMarkColumn = 8;
constexpr int kKeyColumn = 10;
constexpr int kLabelColumn = 14;
constexpr int kValueColumn = 52;
constexpr int kLegendRow = 17;
constexpr int kKeptRow = 18;
constexpr int kNoteRow = 19;
constexpr int kVolumeStep = 5;
// Fullscreen can change by its keys (Alt+Enter, F11) while the screen shows: it looks again this often.
constexpr double kRefreshSeconds = 0.5;

// The order here is the row order (`rowOf`) and the order of `kLineTexts`; the enum, `kLines` and
// the table must keep the same order and count.
enum class Line { Fullscreen, Scaling, SquarePixels, Crt, Volume, Tones, Tunes, Fanfare, Window, StonesAtOnce };
constexpr int kLines = 10;

// `key` is what `lineOfKey` matches and what a click on the line sends; `keyText` is only printed,
// so the volume shows "-+" while its key is '+'.
struct LineText {
  char key;
  const char* keyText;
  const char* label;
};
constexpr std::array<LineText, kLines> kLineTexts = {{
    {'F', "F", "Fullscreen (also Alt+Enter, F11)"},
    {'S', "S", "Scaling"},
    {'P', "P", "Square pixels (no 4:3 stretch)"},
    {'C', "C", "CRT look (scanlines and glow)"},
    {'+', "-+", "Volume"},
    {'1', "1", "Signal tones"},
    {'2', "2", "Match tunes"},
    {'3', "3", "End-of-game fanfare"},
    {'W', "W", "Window (W: first size, centred)"},
    {'A', "A", "Stones show at once, tune after"},
}};

int rowOf(Line line) { return kFirstRow + static_cast<int>(line); }

const char* onOff(bool on) { return on ? "ON " : "OFF"; }

// A width of 0 or less means the first size; otherwise, for example, "800 x 600", with " at 10,20"
// added when placed.
std::string valueText(const WindowOptions& o, Line line) {
  switch (line) {
    case Line::Fullscreen: return onOff(o.fullscreen);
    case Line::Scaling: return o.scaling == Scaling::Sharp ? "sharp" : "whole pixels";
    case Line::SquarePixels: return onOff(o.squarePixels);
    case Line::Crt: return onOff(o.crt);
    case Line::Volume: return std::to_string(o.volume) + " %";
    case Line::Tones: return onOff(o.tones);
    case Line::Tunes: return onOff(o.tunes);
    case Line::Fanfare: return onOff(o.fanfare);
    case Line::StonesAtOnce: return onOff(o.stonesAtOnce);
    case Line::Window:
      if (o.width <= 0) return "first size";
      return std::to_string(o.width) + " x " + std::to_string(o.height) +
             (o.placed ? " at " + std::to_string(o.x) + "," + std::to_string(o.y) : "");
  }
  return "";
}

// A click on a line is its key; on the volume's line the "-" turns it down, the rest up.
std::vector<ClickTarget> lineTargets() {
  std::vector<ClickTarget> targets;
  for (int i = 0; i < kLines; ++i) {
    const int row = kFirstRow + i;
    if (static_cast<Line>(i) == Line::Volume) {
      targets.push_back({row, kKeyColumn, kKeyColumn, KeyPress{false, '-'}});
      targets.push_back({row, kKeyColumn + 1, 78, KeyPress{false, '+'}});
    } else {
      targets.push_back({row, kMarkColumn, 78, KeyPress{false, kLineTexts[i].key}});
    }
  }
  targets.push_back({kLegendRow, 1, 78, key::kEscape});
  return targets;
}

// What a key does on the line it names or on the chosen line; false for a key that changes nothing.
bool changeLine(WindowOptions& o, Line line, const KeyPress& key) {
  const bool down = key == key::kLeft || key.is('-');
  const bool up = key == key::kRight || key.is('+');
  switch (line) {
    case Line::Fullscreen: o.fullscreen = !o.fullscreen; return true;
    case Line::Scaling: o.scaling = o.scaling == Scaling::Sharp ? Scaling::Whole : Scaling::Sharp; return true;
    case Line::SquarePixels: o.squarePixels = !o.squarePixels; return true;
    case Line::Crt: o.crt = !o.crt; return true;
    case Line::Volume:
      if (down || up) o.volume = std::clamp(o.volume + (down ? -kVolumeStep : kVolumeStep), 0, 100);
      else o.volume = o.volume >= 100 ? 0 : std::min(100, o.volume + 2 * kVolumeStep);
      return true;
    case Line::Tones: o.tones = !o.tones; return true;
    case Line::Tunes: o.tunes = !o.tunes; return true;
    case Line::Fanfare: o.fanfare = !o.fanfare; return true;
    case Line::StonesAtOnce: o.stonesAtOnce = !o.stonesAtOnce; return true;
    case Line::Window:
      if (down || up) return false;
      o.width = o.height = 0;
      o.placed = false;
      return true;
  }
  return false;
}

// The line a key names: its letter (or "-" for the volume).
std::optional<Line> lineOfKey(const KeyPress& key) {
  if (key.is('-')) return Line::Volume;
  for (int i = 0; i < kLines; ++i)
    if (key.is(kLineTexts[i].key)) return static_cast<Line>(i);
  return std::nullopt;
}

class OptionsScreen {
 public:
  OptionsScreen(Context& ctx, PlayerOptions& options) : ctx_(ctx), options_(options) {}

  void run() {
    drawFrame();
    const std::vector<ClickTarget> targets = lineTargets();
    for (;;) {
      drawValues(options_.current());
      const auto input = pressWithin(ctx_.events, kRefreshSeconds);
      if (!input) continue;
      KeyPress key = input->key;
      // A click outside every target is ignored; a click on a target acts as if its key were
      // typed.
      if (input->kind == InputEvent::Kind::Button) {
        if (!input->left) return;
        const auto target = clickedTarget(targets, input->x, input->y);
        if (!target) continue;
        key = *target;
      }
      if (key == key::kEscape) return;
      act(key);
    }
  }

 private:
  void act(const KeyPress& key) {
    if (key == key::kUp || key == key::kDown) {
      // Adding kLines - 1 modulo kLines steps back one line, so Up on Fullscreen (0) wraps to
      // StonesAtOnce (9).
      const int step = key == key::kUp ? kLines - 1 : 1;
      chosen_ = static_cast<Line>((static_cast<int>(chosen_) + step) % kLines);
      return;
    }
    Line line = chosen_;
    // A key that names a line also makes that line the chosen one. Any other key except ENTER,
    // Left and Right is ignored.
    if (const auto named = lineOfKey(key)) line = *named;
    else if (key != key::kEnter && key != key::kLeft && key != key::kRight) return;
    chosen_ = line;
    WindowOptions changed = options_.current();
    // The copy is written only when the key changed something.
    if (!changeLine(changed, line, key)) return;
    const int error = options_.change(changed);
    // The game's switch follows the new value whatever error `change` returned.
    applySoundSwitch(changed, line);
    colourText(ctx_.screen(), 12);
    // On success the note row is blanked, which removes an earlier error.
    printAt(ctx_.screen(), kNoteRow, kLabelColumn,
            error == 0 ? std::string(60, ' ') : "Not kept: error " + std::to_string(error) + std::string(30, ' '));
  }

  // The sound switches are start-up values of the game's own: the one changed changes now as well.
  void applySoundSwitch(const WindowOptions& o, Line line) {
    Setup& s = ctx_.setup;
    if (line == Line::Tones) s.soundSwitch = o.tones ? kOn : kOff;
    if (line == Line::Tunes) s.tuneSwitch = o.tunes ? kOn : kOff;
    if (line == Line::Fanfare) s.fanfareSwitch = o.fanfare ? kOn : kOff;
  }

  void drawFrame() {
    Display& d = ctx_.display();
    d.showSoftKeys(false);
    d.clearScreen();
    colourText(ctx_.screen(), 12);
    printAt(ctx_.screen(), kTitleRow, 31, "** Window options **");
    for (int i = 0; i < kLines; ++i) {
      colourText(ctx_.screen(), 14);
      printAt(ctx_.screen(), kFirstRow + i, kKeyColumn, kLineTexts[i].keyText);
      colourText(ctx_.screen(), 15);
      printAt(ctx_.screen(), kFirstRow + i, kLabelColumn, kLineTexts[i].label);
    }
    colourText(ctx_.screen(), 3);
    printAt(ctx_.screen(), kLegendRow, kMarkColumn, "Up, Down: choose   Left, Right, ENTER: change   ESC: back to the menu");
    colourText(ctx_.screen(), 6);
    printAt(ctx_.screen(), kKeptRow, kLabelColumn, keepingTheEnd("Kept in " + utf8ToCp437(options_.keptIn()), 64));
  }

  void drawValues(const WindowOptions& o) {
    for (int i = 0; i < kLines; ++i) {
      const Line line = static_cast<Line>(i);
      std::string value = valueText(o, line);
      // Each value is padded to column 78, so a short value such as "sharp" covers a longer one
      // drawn before it.
      value.resize(78 - kValueColumn + 1, ' ');
      const std::string mark = line == chosen_ ? ">" : " ";
      // `shown_` starts empty, so the first pass draws every line; after that, only lines whose
      // mark or value changed are drawn again.
      if (shown_[i] == mark + value) continue;
      shown_[i] = mark + value;
      colourText(ctx_.screen(), 15);
      printAt(ctx_.screen(), rowOf(line), kMarkColumn, mark);
      colourText(ctx_.screen(), 11);
      printAt(ctx_.screen(), rowOf(line), kValueColumn, value);
    }
  }

  Context& ctx_;
  PlayerOptions& options_;
  // The ">" mark in `kMarkColumn` shows this line; it is the line that ENTER, Left and Right act
  // on.
  Line chosen_ = Line::Fullscreen;
  std::array<std::string, kLines> shown_;
};

}  // namespace

void runOptionsScreen(Context& ctx, PlayerOptions& options) {
  // The screen acts on no function key: the game's keys wait for the menu.
  const EventScope screen(ctx.events, {});
  OptionsScreen(ctx, options).run();
}

}  // namespace lap
