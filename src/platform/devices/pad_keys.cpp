/*
 * Turns controller buttons and stick positions into key presses, with arrow keys that repeat while
 * held. press and stick return a key at once, and both pass directions to startHolding, which
 * makes that direction the repeating one. release, and the stick leaving a direction, go through
 * stopHolding. The caller polls repeat, using nextRepeat to know when. pad_ holds the D-pad
 * directions that are down, stick_ the stick's direction, and held_ the direction that repeats.
 */
#include "platform/devices/pad_keys.h"

#include <cstdlib>

namespace lap {

namespace {

// Indexed by Direction, so the order must match the enum's kUp, kDown, kLeft, kRight.
constexpr KeyPress kArrows[4] = {key::kUp, key::kDown, key::kLeft, key::kRight};

}  // namespace

std::optional<KeyPress> PadKeys::startHolding(Direction direction, double now) {
  // The newest direction takes over the repeat even while another is still down, and its first
  // repeat waits the longer delay.
  held_ = direction;
  nextRepeat_ = now + kRepeatDelaySeconds;
  return kArrows[direction];
}

void PadKeys::stopHolding(Direction direction) {
  // Letting go of a direction that is not repeating leaves the repeat as it is.
  if (held_ != direction) return;
  // Another direction still held goes on repeating, without a press of its own.
  held_ = kNone;
  // The highest-numbered D-pad direction still down wins (Right, then Left, Down, Up), and the
  // stick only if none is. nextRepeat_ is kept, so the repeat goes on at its schedule.
  for (int d = kUp; d <= kRight; ++d)
    if (pad_[d]) held_ = static_cast<Direction>(d);
  if (held_ == kNone) held_ = stick_;
}

std::optional<KeyPress> PadKeys::press(PadButton button, double now) {
  switch (button) {
    case PadButton::A: return key::kEnter;
    case PadButton::B: return KeyPress{false, '-'};
    case PadButton::X: return KeyPress{false, '%'};
    case PadButton::Y: return KeyPress{false, '?'};
    case PadButton::Back: return key::kEscape;
    // Start gives the key two past F1.
    case PadButton::Start: return KeyPress{true, scan::kF1 + 2};
    // The D-pad is marked down first, so a later release can fall back to it.
    case PadButton::Up: pad_[kUp] = true; return startHolding(kUp, now);
    case PadButton::Down: pad_[kDown] = true; return startHolding(kDown, now);
    case PadButton::Left: pad_[kLeft] = true; return startHolding(kLeft, now);
    case PadButton::Right: pad_[kRight] = true; return startHolding(kRight, now);
  }
  return std::nullopt;
}

void PadKeys::release(PadButton button) {
  Direction direction = kNone;
  switch (button) {
    case PadButton::Up: direction = kUp; break;
    case PadButton::Down: direction = kDown; break;
    case PadButton::Left: direction = kLeft; break;
    case PadButton::Right: direction = kRight; break;
    // Non-direction buttons have nothing to release.
    default: return;
  }
  pad_[direction] = false;
  stopHolding(direction);
}

std::optional<KeyPress> PadKeys::stick(int x, int y, double now) {
  // A tie goes across: x = y = 20000 leans right.
  const bool across = std::abs(x) >= std::abs(y);
  const int lean = across ? std::abs(x) : std::abs(y);
  Direction direction = across ? (x < 0 ? kLeft : kRight) : (y < 0 ? kUp : kDown);
  // To start, the stick needs a lean of 16384; to stay on, 10923. Example: a lean of 12000 from
  // rest gives nothing, but once the stick leans right, a lean of 12000 keeps it right.
  if (lean < (stick_ == kNone ? kStickOn : kStickOff)) direction = kNone;
  // The same direction makes no new press, and its repeat runs on.
  if (direction == stick_) return std::nullopt;
  const Direction was = stick_;
  stick_ = direction;
  // The old stick direction is let go before the new one starts, so a D-pad direction still down
  // does not take over the repeat.
  if (was != kNone) stopHolding(was);
  if (direction == kNone) return std::nullopt;
  return startHolding(direction, now);
}

std::optional<KeyPress> PadKeys::repeat(double now) {
  // A repeat is made at most once a call, and the next one is due from `now`, so late polling
  // brings no burst.
  if (held_ == kNone || now < nextRepeat_) return std::nullopt;
  nextRepeat_ = now + kRepeatSeconds;
  return kArrows[held_];
}

std::optional<double> PadKeys::nextRepeat() const {
  if (held_ == kNone) return std::nullopt;
  return nextRepeat_;
}

void PadKeys::releaseAll() {
  for (bool& held : pad_) held = false;
  stick_ = kNone;
  held_ = kNone;
}

}  // namespace lap
