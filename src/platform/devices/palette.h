#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace lap {

// The standard 16-colour EGA palette as 0xRRGGBB.
const std::array<uint32_t, 16>& egaPalette();

// Colour numbers to 32-bit ARGB pixels.
void convertToArgb(const uint8_t* colours, uint32_t* out, size_t count);

}  // namespace lap
