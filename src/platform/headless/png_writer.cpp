/*
 * Encodes a buffer of colour numbers with libpng as an 8-bit indexed PNG whose 16-entry palette
 * comes from egaPalette(); writeScreenPng does this for the full screen size.
 */
#include "platform/headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/display.h"
#include "platform/palette.h"

namespace lap {

bool writePalettePng(const std::string& path, int width, int height, const uint8_t* colours) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by a longjmp back to this setjmp, and so does a structure that could not
  // be created; that path frees what exists and closes the file.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = egaPalette()[i];
    // Each 0xRRGGBB value splits into its three bytes; each cast keeps the low eight bits of its
    // shift.
    palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  // Row y starts y * width bytes into the buffer, one colour number per pixel.
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(colours + y * width));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A failed fclose can lose buffered data, so it makes the whole write count as failed.
  return std::fclose(file) == 0;
}

bool writeScreenPng(const std::string& path, const uint8_t* colours) {
  return writePalettePng(path, kScreenWidth, kScreenHeight, colours);
}

}  // namespace lap
