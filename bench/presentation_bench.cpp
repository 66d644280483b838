#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/palette.h"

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

}  // namespace
