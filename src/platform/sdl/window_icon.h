#pragma once
#include <SDL.h>

#include <cstdint>

namespace lap {

// The window's icon: the stone of the desktop icons, drawn by the game's own code at build time.
constexpr int kWindowIconSize = 32;
extern const uint8_t kWindowIcon[kWindowIconSize * kWindowIconSize];  // colour numbers, 0 transparent

// Gives the window the icon, twice the table's size with sharp pixels.
void setWindowIcon(SDL_Window* window);

}  // namespace lap
