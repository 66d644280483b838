#pragma once
#include <SDL.h>

namespace lap {

// Whether fullscreen is asked of a window manager: on X11 only where one runs that takes the
// request (EWMH's _NET_WM_STATE_FULLSCREEN); on Wayland and a console always.
bool windowManagerTakesFullscreen(SDL_Window* window);

// The window's fullscreen and its size and place without it. Fullscreen fills the display the
// window is on: through the window manager where one takes it, and on a bare X server, where
// nothing would act on that request, by the window itself, borderless at the display's place and
// size. Leaving fullscreen gives the window back the size and place it had.
class WindowMode {
 public:
  explicit WindowMode(SDL_Window* window);
  bool fullscreen() const;
  void setFullscreen(bool on);
  // The window's size and place when it is not fullscreen.
  SDL_Rect windowed() const { return windowed_; }
  // Where its frame (the window manager's title bar and borders) begins then: the place a new
  // window asks for, since a window manager puts the frame there.
  SDL_Point framePlace() const { return {windowed_.x - frameLeft_, windowed_.y - frameTop_}; }
  // Gives the window this size and place now, or for when it leaves fullscreen.
  void setWindowed(const SDL_Rect& rect);
  // The window was moved or resized (by the player, the window manager or the program).
  void noteWindowChanged();

 private:
  SDL_Rect now() const;
  void noteWindowed();
  SDL_Window* window_;
  bool ownFullscreen_ = false;  // borderless and as large as the display, made so here
  SDL_Rect windowed_{};
  int frameLeft_ = 0, frameTop_ = 0;
};

}  // namespace lap
