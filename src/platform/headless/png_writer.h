#pragma once
#include <cstdint>
#include <string>

namespace lap {

// Writes colour numbers as an indexed PNG with the EGA palette; one colour may be transparent.
// Returns success.
bool writePalettePng(const std::string& path, int width, int height, const uint8_t* colours,
                     int transparentColour = -1);
// The whole 640 x 350 screen.
bool writeScreenPng(const std::string& path, const uint8_t* colours);
// Writes 32-bit pixels (0xAARRGGBB, alpha ignored) as an RGB PNG. Returns success.
bool writeRgbPng(const std::string& path, int width, int height, const uint32_t* pixels);

}  // namespace lap
