#include <SDL.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "platform/devices/crt_look.h"
#include "platform/machine/display.h"
#include "platform/devices/palette.h"
#include "platform/devices/screen_scaler.h"
#include "platform/sdl/crt_layer.h"

namespace {

constexpr size_t kPixels = lap::kScreenWidth * lap::kScreenHeight;
// The cursor frame blinks twice in 0.45 s (shown 0.25 s, hidden 0.2 s): the most a screen at rest
// changes.
constexpr double kBlinksPerSecond = 2 / 0.45;

struct Window {
  Window(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
        layer(lap::CrtLayer::over(surface, SDL_Rect{0, 0, width, height})) {
    scaler.resize(width, height);
  }
  ~Window() {
    layer.reset();
    SDL_FreeSurface(surface);
  }
  // What the window does for a changed part of the picture with the CRT look on: the glow made
  // again, the picture scaled where either reaches, the look blended over that.
  void show(const std::vector<uint32_t>& picture, const lap::PixelRect& changed) {
    const lap::PixelRect output = scaler.affected(glow.update(picture.data(), changed));
    scaler.scale(picture.data(), output, static_cast<uint32_t*>(surface->pixels), surface->pitch / 4);
    layer->blend(glow.pixels(), scaler, output);
  }
  SDL_Surface* surface;
  std::unique_ptr<lap::CrtLayer> layer;
  lap::ScreenScaler scaler{lap::kScreenWidth, lap::kScreenHeight};
  lap::CrtGlow glow{lap::kScreenWidth, lap::kScreenHeight};
};

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + now.tv_nsec / 1e9;
}

std::vector<uint32_t> board() {
  std::vector<uint32_t> picture(kPixels);
  for (size_t i = 0; i < kPixels; ++i) picture[i] = lap::egaPalette()[i * 7 % 16];
  return picture;
}

// One blink of the cursor frame in a window of 1280 x 960 with the CRT look on, as
// scaleCursorFrameChange is without it; "core" is the share of one core it takes at rest.
void crtCursorBlink(benchmark::State& state) {
  Window window(1280, 960);
  std::vector<uint32_t> shown = board(), other = shown;
  for (int x = 40; x <= 74; ++x) other[115 * lap::kScreenWidth + x] = other[149 * lap::kScreenWidth + x] = ~0u;
  window.show(shown, {0, 0, lap::kScreenWidth, lap::kScreenHeight});
  const double start = cpuSeconds();
  for (auto _ : state) {
    std::swap(shown, other);
    window.show(shown, lap::differingArea(shown.data(), other.data(), lap::kScreenWidth, lap::kScreenHeight));
    benchmark::ClobberMemory();
  }
  state.counters["core_%"] = (cpuSeconds() - start) / static_cast<double>(state.iterations()) * kBlinksPerSecond * 100;
}
BENCHMARK(crtCursorBlink)->Unit(benchmark::kMicrosecond);

// A whole present with the CRT look, as after a resize or a new screen, at the first window's sizes.
void crtWholeWindow(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::vector<uint32_t> picture = board();
  for (auto _ : state) {
    window.show(picture, {0, 0, lap::kScreenWidth, lap::kScreenHeight});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(crtWholeWindow)->Args({920, 690})->Args({1280, 960})->Unit(benchmark::kMicrosecond);

}  // namespace
