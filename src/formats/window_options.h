#pragma once
#include <string>
#include <string_view>

namespace lap {

// How the 640 x 350 screen fills the window: at the monitor's shape as large as it goes, with
// sharp pixels (a pixel on the border of two is blended), or at whole multiples of its pixels
// (no pixel blended), the shape kept as near as whole numbers allow.
enum class Scaling { Sharp, Whole };

// The window's options that last from one run to the next: the window's size and place (as it
// is when not fullscreen), fullscreen, scaling, square pixels, the CRT look, the volume and the
// start-up values of the three sound switches (on unless switched off here or by "/NS"), and
// whether a laid stone shows before its match tune.
struct WindowOptions {
  static constexpr int kLargestWindow = 16384;
  static constexpr int kFarthestPlace = 32767;

  int width = 0;  // 0: the first window's size, found from the desktop
  int height = 0;
  bool placed = false;  // x and y hold the window's place on the desktop
  int x = 0, y = 0;
  bool fullscreen = false;
  Scaling scaling = Scaling::Sharp;
  bool squarePixels = false;  // the screen's 640 x 350 unstretched instead of the monitor's 4:3
  bool crt = false;           // the CRT look: scanlines and the phosphor's glow over the picture
  int volume = 50;  // per cent
  bool tones = true;    // the sound switch: tone signals
  bool tunes = true;    // the tune switch: match tunes, the refusal tune, the confirmation beep
  bool fanfare = true;  // the fanfare switch: end-of-game tunes
  bool stonesAtOnce = false;  // a stone the player lays shows at once, its match tune after it
  bool operator==(const WindowOptions&) const = default;
};

// The options as lines of "name = value", with a comment on top.
std::string formatWindowOptions(const WindowOptions& options);

// Reads the lines of "name = value" (blanks around either, "#" lines and blank lines skipped,
// CR LF or LF). A value that is no value of its name, an unknown name and a line longer than a
// line can be are passed over, so the default stays; numbers beyond their range are taken to
// the nearest value in it; a later line of a name wins. A size or place counts only whole: both
// numbers of it.
WindowOptions parseWindowOptions(std::string_view text);

}  // namespace lap
