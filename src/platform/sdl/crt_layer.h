#pragma once
#include <SDL.h>

#include <memory>

#include "platform/devices/screen_scaler.h"

namespace lap {

// The CRT look laid over the scaled picture on a surface (the window's) by SDL's software
// renderer: a texture of the scanlines multiplied over it and a texture of the glow added to it,
// both the size of the picture's area. Only the part of the area given is blended, so a blink
// costs its own few pixels.
class CrtLayer {
 public:
  // For the picture at `area` on `target`, which must outlive the layer; empty when SDL cannot
  // make the renderer or its textures (the picture is then shown without the look).
  static std::unique_ptr<CrtLayer> over(SDL_Surface* target, const SDL_Rect& area);
  ~CrtLayer();
  CrtLayer(const CrtLayer&) = delete;
  CrtLayer& operator=(const CrtLayer&) = delete;

  // Blends the look over `output` (in the area's own pixels), the glow scaled from `glow` (one
  // pixel for each screen pixel) by `scaler`, which scales to the area's size.
  void blend(const uint32_t* glow, const ScreenScaler& scaler, const PixelRect& output);

 private:
  CrtLayer(SDL_Renderer* renderer, const SDL_Rect& area);
  bool makeTextures();

  SDL_Renderer* renderer_;
  SDL_Rect area_;
  SDL_Texture* scanlines_ = nullptr;
  SDL_Texture* glow_ = nullptr;
};

}  // namespace lap
