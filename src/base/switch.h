#pragma once

namespace lap {

// An on/off setting held as +1 (on) and -1 (off) and flipped by changing its sign. Any number
// above 0 makes it on, any other off, so it never holds anything but the two.
class Switch {
 public:
  constexpr Switch() = default;
  constexpr explicit Switch(int value) : value_(value > 0 ? 1 : -1) {}
  constexpr bool isOn() const { return value_ == 1; }
  constexpr bool isOff() const { return value_ == -1; }
  constexpr int value() const { return value_; }
  void flip() { value_ = -value_; }
  bool operator==(const Switch&) const = default;

 private:
  int value_ = -1;
};

inline constexpr Switch kOn{1};
inline constexpr Switch kOff{-1};

}  // namespace lap
