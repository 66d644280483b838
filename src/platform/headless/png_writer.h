#pragma once
#include <cstdint>
#include <string>

namespace lap {

// Writes 640 x 350 colour numbers as an indexed PNG with the EGA palette. Returns success.
bool writeScreenPng(const std::string& path, const uint8_t* colours);

}  // namespace lap
