// The window's options file from any bytes: every value read lies in its range, and once
// written, the options read back to exactly themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/window_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const lap::WindowOptions read = lap::parseWindowOptions(std::string_view(reinterpret_cast<const char*>(data), size));
  constexpr int kLargest = lap::WindowOptions::kLargestWindow, kFarthest = lap::WindowOptions::kFarthestPlace;
  if (read.volume < 0 || read.volume > 100) std::abort();
  if ((read.width == 0) != (read.height == 0) || read.width < 0 || read.width > kLargest || read.height > kLargest)
    std::abort();
  if (read.x < -kFarthest || read.x > kFarthest || read.y < -kFarthest || read.y > kFarthest) std::abort();
  if (!(lap::parseWindowOptions(lap::formatWindowOptions(read)) == read)) std::abort();
  return 0;
}
