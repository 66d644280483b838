/*
 * Holds the 16 EGA colours and expands colour numbers into opaque ARGB pixels through a table
 * built once per call.
 */
#include "platform/devices/palette.h"

namespace lap {

const std::array<uint32_t, 16>& egaPalette() {
  static const std::array<uint32_t, 16> palette = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return palette;
}

void convertToArgb(const uint8_t* colours, uint32_t* out, size_t count) {
  uint32_t table[16];
  for (int i = 0; i < 16; ++i) table[i] = 0xFF000000u | egaPalette()[i];
  // Only the low four bits pick the colour, so 16 gives the same pixel as 0.
  for (size_t i = 0; i < count; ++i) out[i] = table[colours[i] & 15];
}

}  // namespace lap
