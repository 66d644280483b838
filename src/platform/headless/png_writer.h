#pragma once
#include <cstdint>
#include <string>

namespace lap {

// Writes colour numbers as an indexed PNG with the EGA palette. Returns success.
bool writePalettePng(const std::string& path, int width, int height, const uint8_t* colours);
// The whole 640 x 350 screen.
bool writeScreenPng(const std::string& path, const uint8_t* colours);

}  // namespace lap
