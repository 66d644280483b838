// Any bytes typed through the ANSI renderer, in the text screen and over graphics.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/machine/ansi.h"
#include "platform/machine/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static lap::Display display;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  display.setDisplayMode(size % 2 ? lap::kTextMode : lap::kGraphicsMode, 0, 0);
  display.setTextWindow(1, lap::kTextRows);
  lap::renderAnsi(text, display);
  return 0;
}
