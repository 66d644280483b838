#pragma once

namespace lap {

// How the window front end shows the screen.
struct WindowSettings {
  int scale = 0;  // window size as a multiple of 640 pixels across; 0: most of the desktop
  bool fullscreen = false;
  bool squarePixels = false;  // show 640 x 350 as it is instead of at the monitor's 4:3
};

}  // namespace lap
