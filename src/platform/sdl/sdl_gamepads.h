#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

#include "platform/machine/keys.h"
#include "platform/devices/pad_keys.h"

namespace lap {

// The game controllers, plugged in before the start or while the game runs, as keys (PadKeys).
// SDL does not read them by itself here (that would wake the program every millisecond): the
// machine reads them at every look at the input, and while one is plugged in at least once a
// frame while it is in use, and 30 times a second once it has rested a few seconds.
class SdlGamepads {
 public:
  static constexpr double kReadSeconds = 1.0 / 60;
  static constexpr double kRestingReadSeconds = 1.0 / 30;
  static constexpr double kRestAfterSeconds = 3;

  SdlGamepads();
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Reads the controllers; what changed comes as SDL events.
  void update();
  // A controller's event (plugged in or out, a button, the stick): the keys it gives go to `press`.
  void handle(const SDL_Event& event, double now, const std::function<void(const KeyPress&)>& press);
  // A held direction's repeat, when due.
  std::optional<KeyPress> repeat(double now) { return keys_.repeat(now); }
  // When the controllers are to be read next: within a frame while one is plugged in.
  std::optional<double> nextRead(double now) const;

 private:
  bool available_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  PadKeys keys_;
  int stickX_ = 0, stickY_ = 0;
  double lastUse_ = 0;
};

}  // namespace lap
