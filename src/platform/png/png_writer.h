#pragma once
#include <cstdint>
#include <string>

namespace lap {

// Colour numbers as an indexed PNG with the EGA palette, one colour may be transparent; the
// file's bytes, empty when the picture could not be encoded.
std::string encodePalettePng(int width, int height, const uint8_t* colours, int transparentColour = -1);
// 32-bit pixels (0xAARRGGBB, alpha ignored) as an RGB PNG; empty when it could not be encoded.
std::string encodeRgbPng(int width, int height, const uint32_t* pixels);

// The same, written to a file at the path. Returns success.
bool writePalettePng(const std::string& path, int width, int height, const uint8_t* colours,
                     int transparentColour = -1);
// The whole 640 x 350 screen.
bool writeScreenPng(const std::string& path, const uint8_t* colours);
bool writeRgbPng(const std::string& path, int width, int height, const uint32_t* pixels);

}  // namespace lap
