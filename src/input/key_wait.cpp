#include "input/key_wait.h"

#include <cctype>

#include "screen/stones_draw.h"

namespace lap {

namespace {
constexpr double kRandomStoneSeconds = 1.0;
}  // namespace

std::string inCapitals(std::string key) {
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

int keyCode(const std::string& key) { return key.empty() ? 0 : static_cast<unsigned char>(key.back()); }

bool isExtendedKey(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

std::string keyWithin(Context& ctx, double seconds) {
  const double end = ctx.machine.secondsSinceMidnight() + seconds;
  for (;;) {
    if (ctx.mouseInUse()) {
      const auto [left, right] = ctx.machine.mousePresses();
      if (left > 0 || right > 0) return "\r";
    }
    std::string key = ctx.machine.readKey();
    if (!key.empty()) return inCapitals(key);
    if (ctx.machine.secondsSinceMidnight() >= end) return "";
    ctx.machine.poll();
  }
}

std::string keyWait(Context& ctx) {
  double lastStone = -kRandomStoneSeconds;
  for (;;) {
    if (ctx.mouseInUse()) {
      const auto [left, right] = ctx.machine.mousePresses();
      if (left > 0 || right > 0) return ctx.lastKey = "\r";
    }
    std::string key = ctx.machine.readKey();
    if (!key.empty()) return ctx.lastKey = inCapitals(key);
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
