#pragma once

namespace lap {

// SDL's video, from the machine's start to its end (SDL_Quit last of all). Without a display to
// show a window on it throws a one-line message (std::runtime_error) that says how to play: it
// never runs on SDL's offscreen or dummy driver unless SDL_VIDEODRIVER names that one.
class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace lap
