#pragma once
#include <string>

#include "formats/window_options.h"

namespace lap {

// The options a front end keeps for the player from one run to the next (the window's), for the
// options screen to show and change.
class PlayerOptions {
 public:
  virtual ~PlayerOptions() = default;
  // As they are now: the window's size and place as it is when not fullscreen.
  virtual WindowOptions current() const = 0;
  // Applies them at once (fullscreen, scaling, the volume; a size of 0 gives the first window's
  // size, centred) and keeps them for the next runs: 0, or the error number of keeping them.
  virtual int change(const WindowOptions& options) = 0;
  // Where they are kept, as the player finds the file.
  virtual std::string keptIn() const = 0;
};

}  // namespace lap
