/*
 * Lays the CRT look over part of a window surface with an SDL software renderer that draws into
 * that surface. over builds the renderer and both textures, returning nullptr if any step fails.
 * makeTextures fills the scanline texture once; each blend refills the glow texture for just the
 * given rectangle and blends both there.
 */
#include "platform/sdl/crt_layer.h"

#include <vector>

#include "platform/devices/crt_look.h"
#include "platform/machine/display.h"

namespace lap {

std::unique_ptr<CrtLayer> CrtLayer::over(SDL_Surface* target, const SDL_Rect& area) {
  if (!target || area.w <= 0 || area.h <= 0) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  if (!renderer) return nullptr;
  std::unique_ptr<CrtLayer> layer(new CrtLayer(renderer, area));
  // Returning nullptr destroys the layer, and with it the renderer and any texture already made.
  if (!layer->makeTextures()) return nullptr;
  return layer;
}

CrtLayer::CrtLayer(SDL_Renderer* renderer, const SDL_Rect& area) : renderer_(renderer), area_(area) {}

CrtLayer::~CrtLayer() {
  if (glow_) SDL_DestroyTexture(glow_);
  if (scanlines_) SDL_DestroyTexture(scanlines_);
  SDL_DestroyRenderer(renderer_);
}

bool CrtLayer::makeTextures() {
  scanlines_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, area_.w, area_.h);
  glow_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, area_.w, area_.h);
  if (!scanlines_ || !glow_) return false;
  // Each row one grey: multiplied over the picture, it leaves that share of the row's light.
  const std::vector<uint8_t> shades = scanlineShades(area_.h, kScreenHeight);
  std::vector<uint32_t> rows(static_cast<size_t>(area_.w) * area_.h);
  for (int y = 0; y < area_.h; ++y) {
    const uint32_t shade = shades[static_cast<size_t>(y)];
    // A shade s becomes the grey 0xFF000000 | s * 0x010101: 0x80 gives 0xFF808080, which under MOD
    // blending halves each channel.
    std::fill_n(rows.begin() + static_cast<ptrdiff_t>(y) * area_.w, area_.w, 0xFF000000u | shade * 0x010101u);
  }
  return SDL_UpdateTexture(scanlines_, nullptr, rows.data(), area_.w * 4) == 0 &&
         SDL_SetTextureBlendMode(scanlines_, SDL_BLENDMODE_MOD) == 0 &&
         SDL_SetTextureBlendMode(glow_, SDL_BLENDMODE_ADD) == 0;
}

void CrtLayer::blend(const uint32_t* glow, const ScreenScaler& scaler, const PixelRect& output) {
  if (output.empty()) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(glow_, nullptr, &pixels, &pitch) != 0) return;
  // pitch is in bytes and may exceed the width, so the scaler gets it as a row length in pixels.
  scaler.scale(glow, output, static_cast<uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(glow_);
  const SDL_Rect from{output.x, output.y, output.width, output.height};
  const SDL_Rect to{area_.x + output.x, area_.y + output.y, output.width, output.height};
  SDL_RenderCopy(renderer_, scanlines_, &from, &to);
  // The glow is added after the scanlines darken the picture, so it is not darkened itself. The
  // flush puts the drawing into the surface before the caller shows it.
  SDL_RenderCopy(renderer_, glow_, &from, &to);
  SDL_RenderFlush(renderer_);
}

}  // namespace lap
