/*
 * Encodes pictures as PNG bytes in memory through libpng and can write those bytes to a file.
 * encodePng runs libpng, collecting all output in a std::string. A caller's describe sets the
 * header, palette and transparency, and a caller's row function supplies each row. The palette and
 * RGB encoders supply only those two functions. The write functions encode first and make no file
 * when encoding fails.
 */
#include "platform/png/png_writer.h"

#include <png.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "platform/machine/display.h"
#include "platform/devices/palette.h"

namespace lap {

namespace {

// libpng's write callback: the io pointer is the std::string given to png_set_write_fn, so each
// chunk libpng emits is appended to it.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Output goes to memory, so there is nothing to flush.
void noFlush(png_structp) {}

// A PNG whose header and palette `describe` sets and whose rows `row` gives; empty on failure.
std::string encodePng(int height, const std::function<void(png_structp, png_infop)>& describe,
                      const std::function<png_const_bytep(int)>& row) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back here. The structs are freed, the partial bytes dropped,
  // and the result is an empty string.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  describe(png, info);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

bool writeBytes(const std::string& path, const std::string& bytes) {
  // An empty string means encoding failed, so no file is made.
  if (bytes.empty()) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose can fail while flushing buffered bytes, so it and fwrite must both succeed.
  return std::fclose(file) == 0 && written;
}

}  // namespace

std::string encodePalettePng(int width, int height, const uint8_t* colours, int transparentColour) {
  const auto describe = [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
      const uint32_t rgb = egaPalette()[i];
      palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
    }
    png_set_PLTE(png, info, palette, 16);
    // A tRNS chunk is written only for a colour 0 to 15: with 0, entry 0 gets alpha 0 and the
    // other fifteen get 255.
    if (transparentColour >= 0 && transparentColour < 16) {
      png_byte alpha[16];
      for (int i = 0; i < 16; ++i) alpha[i] = i == transparentColour ? 0 : 255;
      png_set_tRNS(png, info, alpha, 16, nullptr);
    }
  };
  return encodePng(height, describe, [&](int y) { return colours + static_cast<size_t>(y) * width; });
}

std::string encodeRgbPng(int width, int height, const uint32_t* pixels) {
  // One row buffer serves every row, since png_write_row has taken each row before the next is
  // asked for.
  std::vector<png_byte> line(static_cast<size_t>(width) * 3);
  const auto describe = [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
  };
  return encodePng(height, describe, [&](int y) {
    const uint32_t* from = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      line[3 * x] = static_cast<png_byte>(from[x] >> 16);
      line[3 * x + 1] = static_cast<png_byte>(from[x] >> 8);
      line[3 * x + 2] = static_cast<png_byte>(from[x]);
    }
    return static_cast<png_const_bytep>(line.data());
  });
}

bool writePalettePng(const std::string& path, int width, int height, const uint8_t* colours, int transparentColour) {
  return writeBytes(path, encodePalettePng(width, height, colours, transparentColour));
}

bool writeScreenPng(const std::string& path, const uint8_t* colours) {
  return writePalettePng(path, kScreenWidth, kScreenHeight, colours);
}

bool writeRgbPng(const std::string& path, int width, int height, const uint32_t* pixels) {
  return writeBytes(path, encodeRgbPng(width, height, pixels));
}

}  // namespace lap
