#pragma once

namespace lap {

// How the window front end shows the screen, as the command line asks. What it sets wins over
// the window's kept options for the run and is not kept.
struct WindowSettings {
  int scale = 0;  // window size as a multiple of 640 pixels across; 0: as kept, or most of the desktop
  bool fullscreen = false;
  bool squarePixels = false;  // show 640 x 350 as it is instead of at the monitor's 4:3
  bool volumeGiven = false;   // --volume: the machine's volume, not the kept one
  bool stonesAtOnce = false;  // a laid stone shows before its match tune (the headless machine's too)
};

}  // namespace lap
