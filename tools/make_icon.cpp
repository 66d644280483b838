// Build-time tool: draws a stone with the game's own drawing code and writes the desktop icons:
// ICON_DIR/hicolor/SIZExSIZE/apps/lapidora.png for the usual sizes from 16 to 256 and
// ICON_DIR/hicolor/scalable/apps/lapidora.svg, on a transparent background, and for the web page
// the 64 x 64 one as ICON_DIR/lapidora.png and those of 192 and 512 pixels as
// ICON_DIR/lapidora-192.png and ICON_DIR/lapidora-512.png.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/context.h"
#include "platform/headless/headless_machine.h"
#include "platform/png/png_writer.h"
#include "platform/devices/palette.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"

namespace {

// The stone: the inner 32 x 32 pixels of square (1, 1); colour 0 around the symbol is transparent.
constexpr int kStone = 32;
constexpr int kBackground = 0;

std::vector<uint8_t> drawnStone() {
  lap::HeadlessMachine machine(lap::MachineOptions{}, {});
  lap::Context ctx(machine);
  ctx.setup.stone1Colour = 14;
  ctx.setup.boardColour = 15;
  lap::drawStone(ctx.screen(), 1, 1, 5, 10);  // a diamond filled in the first stone colour
  std::vector<uint8_t> stone(kStone * kStone);
  for (int y = 0; y < kStone; ++y)
    for (int x = 0; x < kStone; ++x) stone[y * kStone + x] = static_cast<uint8_t>(ctx.display().pixel(41 + x, 41 + y));
  return stone;
}

// The stone at `size` pixels: each stone pixel as a whole number of icon pixels (every other one
// below 32), centred on a transparent square.
std::vector<uint8_t> iconOfSize(const std::vector<uint8_t>& stone, int size) {
  std::vector<uint8_t> icon(static_cast<size_t>(size) * size, kBackground);
  const int shown = size < kStone ? size : size / kStone * kStone;
  const int margin = (size - shown) / 2;
  for (int y = 0; y < shown; ++y)
    for (int x = 0; x < shown; ++x)
      icon[(margin + y) * size + margin + x] = stone[(y * kStone / shown) * kStone + x * kStone / shown];
  return icon;
}

// The stone as squares of colour, one rectangle for each run of a colour along a row.
std::string svgOf(const std::vector<uint8_t>& stone) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\" "
                    "shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < kStone; ++y) {
    for (int x = 0; x < kStone;) {
      const int colour = stone[y * kStone + x];
      int end = x + 1;
      while (end < kStone && stone[y * kStone + end] == colour) ++end;
      if (colour != kBackground) {
        char rect[128];
        std::snprintf(rect, sizeof rect, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06X\"/>\n", x, y,
                      end - x, static_cast<unsigned>(lap::egaPalette()[colour] & 0xFFFFFFu));
        svg += rect;
      }
      x = end;
    }
  }
  return svg + "</svg>\n";
}

// The stone as the table the window's icon is made from (window_icon.h).
std::string windowIconSource(const std::vector<uint8_t>& stone) {
  std::string source = "// Made by make_icon: the stone of the desktop icons as colour numbers, 0 transparent.\n"
                       "#include \"platform/sdl/window_icon.h\"\n\nnamespace lap {\n\n"
                       "const uint8_t kWindowIcon[kWindowIconSize * kWindowIconSize] = {\n";
  for (int y = 0; y < kStone; ++y) {
    source += "   ";
    for (int x = 0; x < kStone; ++x) {
      source += ' ';
      source += std::to_string(stone[y * kStone + x]);
      source += ',';
    }
    source += "\n";
  }
  return source + "};\n\n}  // namespace lap\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon ICON_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = argv[1];
  const std::vector<uint8_t> stone = drawnStone();
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const fs::path folder = root / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(folder);
    const std::vector<uint8_t> icon = iconOfSize(stone, size);
    if (!lap::writePalettePng((folder / "lapidora.png").string(), size, size, icon.data(), kBackground)) return 1;
    if (size == 64 && !lap::writePalettePng((root / "lapidora.png").string(), size, size, icon.data(), kBackground))
      return 1;
  }
  for (const int size : {192, 512}) {
    const std::vector<uint8_t> icon = iconOfSize(stone, size);
    const std::string name = "lapidora-" + std::to_string(size) + ".png";
    if (!lap::writePalettePng((root / name).string(), size, size, icon.data(), kBackground)) return 1;
  }
  std::ofstream windowIcon(root / "window_icon.cpp");
  windowIcon << windowIconSource(stone);
  if (!windowIcon.flush()) return 1;
  fs::create_directories(root / "hicolor" / "scalable" / "apps");
  std::ofstream svg(root / "hicolor" / "scalable" / "apps" / "lapidora.svg");
  svg << svgOf(stone);
  return svg.flush() ? 0 : 1;
}
