// Build-time tool: draws a stone with the game's own drawing code and writes it as the 64 x 64
// desktop icon.
#include <cstdio>
#include <vector>

#include "base/context.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/png_writer.h"
#include "screen/layout.h"
#include "screen/stones_draw.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon ICON.png\n");
    return 2;
  }
  lap::HeadlessMachine machine(lap::MachineOptions{}, {});
  lap::Context ctx(machine);
  ctx.setup.stone1Colour = 14;
  ctx.setup.boardColour = 15;
  lap::drawStone(ctx, 1, 1, 5, 10);  // a diamond filled in the first stone colour
  // The inner 32 x 32 pixels of square (1, 1), each drawn as 2 x 2.
  constexpr int kSize = 64;
  std::vector<uint8_t> icon(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) icon[y * kSize + x] = static_cast<uint8_t>(ctx.display().pixel(41 + x / 2, 41 + y / 2));
  return lap::writePalettePng(argv[1], kSize, kSize, icon.data()) ? 0 : 1;
}
