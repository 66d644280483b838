#include "platform/devices/pad_keys.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

TEST(PadKeys, ButtonsAreTheKeysOfTheirCommands) {
  PadKeys pad;
  const struct {
    PadButton button;
    KeyPress key;
  } cases[] = {
      {PadButton::A, key::kEnter},       {PadButton::B, KeyPress{false, '-'}},
      {PadButton::X, KeyPress{false, '%'}}, {PadButton::Y, KeyPress{false, '?'}},
      {PadButton::Start, KeyPress{true, scan::kF1 + 2}}, {PadButton::Back, key::kEscape},
      {PadButton::Up, key::kUp},         {PadButton::Down, key::kDown},
      {PadButton::Left, key::kLeft},     {PadButton::Right, key::kRight},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pad.press(c.button, 0), c.key) << static_cast<int>(c.button);
    pad.release(c.button);
  }
  // A button held does not repeat; only directions do.
  pad.press(PadButton::A, 0);
  EXPECT_FALSE(pad.nextRepeat());
  EXPECT_FALSE(pad.repeat(5));
}

TEST(PadKeys, AHeldDirectionRepeatsAsAHeldKeyDoes) {
  PadKeys pad;
  EXPECT_EQ(pad.press(PadButton::Right, 10), key::kRight);
  EXPECT_FALSE(pad.repeat(10.39));
  EXPECT_EQ(pad.nextRepeat(), 10 + PadKeys::kRepeatDelaySeconds);
  EXPECT_EQ(pad.repeat(10.4), key::kRight);
  EXPECT_FALSE(pad.repeat(10.45));
  // A repeat that comes late is not made up for.
  EXPECT_EQ(pad.repeat(12), key::kRight);
  EXPECT_FALSE(pad.repeat(12.05));
  // The direction pressed last moves; let go, the one still held goes on.
  EXPECT_EQ(pad.press(PadButton::Down, 12.1), key::kDown);
  EXPECT_EQ(pad.repeat(12.5), key::kDown);
  pad.release(PadButton::Down);
  EXPECT_EQ(pad.repeat(12.6), key::kRight);
  pad.release(PadButton::Right);
  EXPECT_FALSE(pad.repeat(20));
  EXPECT_FALSE(pad.nextRepeat());
}

TEST(PadKeys, TheStickCountsOnceItLeansHalfWayAndUntilItComesBack) {
  PadKeys pad;
  EXPECT_FALSE(pad.stick(16000, 0, 0));
  EXPECT_EQ(pad.stick(20000, 3000, 0), key::kRight);
  // Back to 12000 still leans right: no new press, the repeat goes on.
  EXPECT_FALSE(pad.stick(12000, 0, 0.1));
  EXPECT_EQ(pad.repeat(0.4), key::kRight);
  EXPECT_FALSE(pad.stick(9000, 0, 0.5));
  EXPECT_FALSE(pad.repeat(5));
  // The axis it leans most along decides; a turn to another direction presses it at once.
  EXPECT_EQ(pad.stick(-5000, -30000, 6), key::kUp);
  EXPECT_EQ(pad.stick(-32768, 2000, 6.1), key::kLeft);
  // The controller pulled out: nothing is held.
  pad.releaseAll();
  EXPECT_FALSE(pad.repeat(10));
  EXPECT_EQ(pad.stick(-32768, 0, 11), key::kLeft);
}

}  // namespace
}  // namespace lap
