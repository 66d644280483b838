#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/screen_scaler.h"

namespace lap {

// Puts the 640 x 350 picture on the window's own surface, letterboxed at the chosen shape and
// scaled with sharp pixels. Only the part that changed since the last picture is scaled and
// sent to the display, so a blinking cursor costs a few thousand pixels, not the window.
class WindowPresenter {
 public:
  // aspect: width / height of the picture on screen (4:3 as on the original monitor).
  WindowPresenter(SDL_Window* window, double aspect);
  // Shows the picture (640 x 350 ARGB pixels); everything when `whole` (after a resize or an
  // expose), else what differs from the picture shown last. Returns whether anything was sent.
  bool show(const std::vector<uint32_t>& picture, bool whole);
  // The screen pixel under a window position; it may lie outside the screen.
  void toScreen(int windowX, int windowY, int& x, int& y) const;

 private:
  SDL_Rect pictureArea(int surfaceWidth, int surfaceHeight) const;
  void draw(SDL_Surface* surface, const std::vector<uint32_t>& picture, const PixelRect& output);

  SDL_Window* window_;
  double aspect_;
  ScreenScaler scaler_;
  std::vector<uint32_t> shown_;    // the picture last shown
  std::vector<uint32_t> staging_;  // for a window surface that is not 32-bit RGB
  SDL_Rect area_{};                // where the picture lies on the window surface
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
};

}  // namespace lap
