/*
 * Lays the 640 x 350 picture out on the window surface and sends only what changed. show decides
 * whether the layout must be made again, finds the rectangle that differs from the last picture,
 * widens it for the CRT glow, has draw scale it into the surface (directly or through a staging
 * buffer), blends the CRT layer over it and updates just that rectangle. toScreen reads the same
 * layout backwards to map pointer positions onto the screen.
 */
#include "platform/sdl/window_presenter.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/display.h"
#include "platform/devices/picture_fit.h"

namespace lap {

WindowPresenter::WindowPresenter(SDL_Window* window, bool squarePixels, Scaling scaling, bool crt)
    : window_(window),
      squarePixels_(squarePixels),
      scaling_(scaling),
      crt_(crt),
      scaler_(kScreenWidth, kScreenHeight) {}

void WindowPresenter::setLook(bool squarePixels, Scaling scaling, bool crt) {
  squarePixels_ = squarePixels;
  scaling_ = scaling;
  crt_ = crt;
  // Makes the next show lay everything out again and send the whole picture.
  laidOut_ = false;
}

bool WindowPresenter::show(const std::vector<uint32_t>& picture, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  // The layout is made again on the first call (shown_ is still empty), after setLook, and
  // whenever SDL hands back another surface or one of another size.
  if (!laidOut_ || surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
      shown_.size() != picture.size()) {
    laidOut_ = true;
    // The layer was made for the surface shown before: it goes with it.
    crtLayer_.reset();
    surface_ = surface;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    const PixelRect fitted = fitPicture(surface->w, surface->h, squarePixels_, scaling_);
    area_ = SDL_Rect{fitted.x, fitted.y, fitted.width, fitted.height};
    scaler_.resize(area_.w, area_.h);
    // CrtLayer::over may give nothing; the glow is then dropped too, so the look stays off until
    // the next layout.
    if (crt_) crtLayer_ = CrtLayer::over(surface, area_);
    if (!crtLayer_) glow_.reset();
    else if (!glow_) glow_ = std::make_unique<CrtGlow>(kScreenWidth, kScreenHeight);
    whole = true;
  }
  PixelRect changed = whole ? PixelRect{0, 0, kScreenWidth, kScreenHeight}
                            : differingArea(picture.data(), shown_.data(), kScreenWidth, kScreenHeight);
  // With nothing different, nothing is locked or sent and shown_ is left as it was.
  if (changed.empty()) return false;
  // With the look on, the glow of the changed pixels reaches a little farther.
  if (crtLayer_) changed = glow_->update(picture.data(), changed);
  // The changed screen rectangle becomes the rectangle of scaled pixels it touches, measured from
  // area_'s corner.
  const PixelRect output = whole ? PixelRect{0, 0, area_.w, area_.h} : scaler_.affected(changed);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  // Blacking the whole surface first leaves the letterbox bars around area_.
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  draw(surface, picture, output);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The layer is blended only after the surface is unlocked, over the pixels just drawn.
  if (crtLayer_) crtLayer_->blend(glow_->pixels(), scaler_, output);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    // output is relative to area_, so it is shifted onto the window surface.
    const SDL_Rect rect{area_.x + output.x, area_.y + output.y, output.width, output.height};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  shown_ = picture;
  return true;
}

void WindowPresenter::draw(SDL_Surface* surface, const std::vector<uint32_t>& picture, const PixelRect& output) {
  const SDL_PixelFormat* format = surface->format;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const bool xrgb = format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000u && format->Gmask == 0x0000FF00u &&
                    format->Bmask == 0x000000FFu;
  // Fast path: a 32-bit surface with red, green and blue where ARGB has them is scaled into
  // directly, its pitch counted in pixels.
  if (xrgb && surface->pitch % 4 == 0) {
    auto* origin = reinterpret_cast<uint32_t*>(pixels + area_.y * surface->pitch) + area_.x;
    scaler_.scale(picture.data(), output, origin, surface->pitch / 4);
    return;
  }
  // Any other surface format: scale into a buffer of our own, then convert that part.
  staging_.resize(static_cast<size_t>(area_.w) * area_.h);
  scaler_.scale(picture.data(), output, staging_.data(), area_.w);
  const uint32_t* from = staging_.data() + static_cast<size_t>(output.y) * area_.w + output.x;
  uint8_t* to = pixels + (area_.y + output.y) * surface->pitch + (area_.x + output.x) * format->BytesPerPixel;
  // Only the output rectangle is converted; a staging row is area_.w pixels of 4 bytes.
  SDL_ConvertPixels(output.width, output.height, SDL_PIXELFORMAT_ARGB8888, from, area_.w * 4, format->format, to,
                    surface->pitch);
}

// Window coordinates are first scaled to surface pixels, where the two sizes differ, then offset
// by area_ and scaled to screen pixels; floor keeps points left of or above the picture negative.
// Example: window and surface 1280 wide, area_ at x 0 and 1280 wide: window x 641 gives floor(641
// * 640 / 1280) = 320.
void WindowPresenter::toScreen(int windowX, int windowY, int& x, int& y) const {
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const double px = windowX * double(std::max(1, surfaceWidth_)) / std::max(1, windowWidth);
  const double py = windowY * double(std::max(1, surfaceHeight_)) / std::max(1, windowHeight);
  x = static_cast<int>(std::floor((px - area_.x) * kScreenWidth / std::max(1, area_.w)));
  y = static_cast<int>(std::floor((py - area_.y) * kScreenHeight / std::max(1, area_.h)));
}

}  // namespace lap
