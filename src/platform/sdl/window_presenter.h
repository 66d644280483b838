#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/window_options.h"
#include "platform/devices/crt_look.h"
#include "platform/devices/screen_scaler.h"
#include "platform/sdl/crt_layer.h"

namespace lap {

// Puts the 640 x 350 picture on the window's own surface, letterboxed as fitPicture lays it out
// (sharp at 4:3 or the screen's own shape, or at whole multiples of its pixels), with the CRT look
// over it when that is on. Only the part that changed since the last picture is scaled (and its
// glow made again) and sent to the display, so a blinking cursor costs a few thousand pixels, not
// the window.
class WindowPresenter {
 public:
  WindowPresenter(SDL_Window* window, bool squarePixels, Scaling scaling, bool crt);
  // A new layout or look: the next picture is laid out and sent whole.
  void setLook(bool squarePixels, Scaling scaling, bool crt);
  // Shows the picture (640 x 350 ARGB pixels); everything when `whole` (after a resize or an
  // expose), else what differs from the picture shown last. Returns whether anything was sent.
  bool show(const std::vector<uint32_t>& picture, bool whole);
  // The screen pixel under a window position; it may lie outside the screen.
  void toScreen(int windowX, int windowY, int& x, int& y) const;

 private:
  void draw(SDL_Surface* surface, const std::vector<uint32_t>& picture, const PixelRect& output);

  SDL_Window* window_;
  bool squarePixels_;
  Scaling scaling_;
  bool crt_;
  ScreenScaler scaler_;
  // While the look is on: the glow and the layer over the surface below.
  std::unique_ptr<CrtGlow> glow_;
  std::unique_ptr<CrtLayer> crtLayer_;
  SDL_Surface* surface_ = nullptr;
  std::vector<uint32_t> shown_;    // the picture last shown
  std::vector<uint32_t> staging_;  // for a window surface that is not 32-bit RGB
  SDL_Rect area_{};                // where the picture lies on the window surface
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  bool laidOut_ = false;
};

}  // namespace lap
