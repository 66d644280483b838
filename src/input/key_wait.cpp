#include "input/key_wait.h"

#include "screen/stones_draw.h"

namespace lap {

namespace {
constexpr double kRandomStoneSeconds = 1.0;
}  // namespace

KeyPress inCapitals(KeyPress key) {
  if (!key.extended && key.code >= 'a' && key.code <= 'z') key.code += 'A' - 'a';
  return key;
}

std::optional<KeyPress> keyWithin(Context& ctx, double seconds) {
  const double end = ctx.machine.secondsSinceMidnight() + seconds;
  for (;;) {
    if (ctx.mouseInUse()) {
      const auto [left, right] = ctx.machine.mousePresses();
      if (left > 0 || right > 0) return key::kEnter;
    }
    if (const auto key = ctx.machine.readKey()) return inCapitals(*key);
    if (ctx.machine.secondsSinceMidnight() >= end) return std::nullopt;
    ctx.machine.poll();
  }
}

KeyPress keyWait(Context& ctx) {
  double lastStone = -kRandomStoneSeconds;
  for (;;) {
    if (ctx.mouseInUse()) {
      const auto [left, right] = ctx.machine.mousePresses();
      if (left > 0 || right > 0) return ctx.lastKey = key::kEnter;
    }
    if (const auto key = ctx.machine.readKey()) return ctx.lastKey = inCapitals(*key);
    if (ctx.stirFlag == 1) ctx.generator.generatorStep();
    // The menu's decorative stones come at a calm pace, whatever the speed of the machine.
    const double now = ctx.machine.secondsSinceMidnight();
    if (ctx.menuActive == 1 && now - lastStone >= kRandomStoneSeconds) {
      showRandomStone(ctx);
      lastStone = now;
    }
    ctx.machine.poll();
  }
}

}  // namespace lap
