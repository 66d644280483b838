/*
 * Turns the icon table into an ARGB surface at twice its size, each entry a 2 by 2 block, and
 * gives it to the window.
 */
#include "platform/sdl/window_icon.h"

#include "platform/devices/palette.h"

namespace lap {

void setWindowIcon(SDL_Window* window) {
  constexpr int kScale = 2;
  constexpr int kSize = kWindowIconSize * kScale;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  auto* pixels = static_cast<uint32_t*>(icon->pixels);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int colour = kWindowIcon[(y / kScale) * kWindowIconSize + x / kScale];
      // Colour 0 stays fully transparent; any other takes the palette's colour with alpha forced
      // opaque.
      pixels[y * (icon->pitch / 4) + x] = colour == 0 ? 0 : 0xFF000000u | egaPalette()[colour];
    }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace lap
