#include "platform/sdl/sdl_video.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/sdl/library_noise.h"

namespace lap {

namespace {

// The drivers that show nothing: SDL falls back to them when no display answers.
bool showsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

std::string noDisplayMessage() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string why;
  if ((!x || !*x) && (!wayland || !*wayland)) why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  else why = std::string("the display ") + (x && *x ? x : wayland) + " cannot be opened";
  return "no display to show the window on (" + why +
         "): play on a desktop, or run a script without a window with --headless --script FILE";
}

}  // namespace

SdlVideo::SdlVideo() {
  // The screen is small: the window's own framebuffer, written by the program, shows it with a
  // fraction of the memory and time of a GPU driver.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (withoutLibraryNoise([] { return SDL_Init(SDL_INIT_VIDEO); }) != 0) throw std::runtime_error(noDisplayMessage());
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (showsNothing(driver) && !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0)) {
    SDL_Quit();
    throw std::runtime_error(noDisplayMessage());
  }
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

}  // namespace lap
