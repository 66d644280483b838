#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/machine/display.h"
#include "platform/devices/palette.h"
#include "platform/devices/screen_scaler.h"

namespace {

constexpr size_t kPixels = lap::kScreenWidth * lap::kScreenHeight;

// Converting the shown page (colour numbers) to the window's 32-bit pixels.
void convertShownPage(benchmark::State& state) {
  lap::Display display;
  display.drawEllipse(320, 175, 100, 14, 0, 6.283, 0.8);
  std::vector<uint8_t> colours(kPixels);
  std::vector<uint32_t> argb(kPixels);
  for (auto _ : state) {
    display.renderShown(colours.data(), true);
    lap::convertToArgb(colours.data(), argb.data(), kPixels);
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels * sizeof(uint32_t)));
}
BENCHMARK(convertShownPage);

// A plain copy of the same number of output bytes, for comparison.
void copySameBytes(benchmark::State& state) {
  std::vector<uint32_t> from(kPixels, 0x12345678), to(kPixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kPixels * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels * sizeof(uint32_t)));
}
BENCHMARK(copySameBytes);

// The window's picture at 1280 x 960 (scale 2 at 4:3): the whole of it, as after a resize.
void scaleWholeWindow(benchmark::State& state) {
  std::vector<uint32_t> picture(kPixels);
  for (size_t i = 0; i < kPixels; ++i) picture[i] = lap::egaPalette()[i * 7 % 16];
  lap::ScreenScaler scaler(lap::kScreenWidth, lap::kScreenHeight);
  scaler.resize(1280, 960);
  std::vector<uint32_t> out(1280 * 960);
  for (auto _ : state) {
    scaler.scale(picture.data(), lap::PixelRect{0, 0, 1280, 960}, out.data(), 1280);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(scaleWholeWindow);

// A whole present at the first window's sizes (920 x 690 on 1366 x 768, 1280 x 960 on 1920 x
// 1080, 1720 x 1290 on 2560 x 1440), as after a resize or an expose: the shown page to colours,
// to 32-bit pixels, scaled onto the whole window.
void presentWholeWindow(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  lap::Display display;
  display.drawEllipse(320, 175, 100, 14, 0, 6.283, 0.8);
  std::vector<uint8_t> colours(kPixels);
  std::vector<uint32_t> picture(kPixels);
  lap::ScreenScaler scaler(lap::kScreenWidth, lap::kScreenHeight);
  scaler.resize(width, height);
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  for (auto _ : state) {
    display.renderShown(colours.data(), true);
    lap::convertToArgb(colours.data(), picture.data(), kPixels);
    scaler.scale(picture.data(), lap::PixelRect{0, 0, width, height}, out.data(), width);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(presentWholeWindow)->Args({920, 690})->Args({1280, 960})->Args({1720, 1290})->Unit(benchmark::kMicrosecond);

// One blink of the cursor frame: finding what changed and scaling only that part.
void scaleCursorFrameChange(benchmark::State& state) {
  std::vector<uint32_t> before(kPixels, 0xFF000000u), after(kPixels, 0xFF000000u);
  for (int x = 40; x <= 74; ++x) after[115 * lap::kScreenWidth + x] = after[149 * lap::kScreenWidth + x] = ~0u;
  lap::ScreenScaler scaler(lap::kScreenWidth, lap::kScreenHeight);
  scaler.resize(1280, 960);
  std::vector<uint32_t> out(1280 * 960);
  for (auto _ : state) {
    const lap::PixelRect changed = lap::differingArea(after.data(), before.data(), lap::kScreenWidth, lap::kScreenHeight);
    scaler.scale(after.data(), scaler.affected(changed), out.data(), 1280);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(scaleCursorFrameChange);

}  // namespace
