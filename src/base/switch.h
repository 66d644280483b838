#pragma once

namespace lap {

// An on/off setting held as +1 (on) and -1 (off) and flipped by changing its sign. A set-up file
// may put any number there, so "on" means exactly 1 and "off" exactly -1, as the program asks.
class Switch {
 public:
  constexpr Switch() = default;
  constexpr explicit Switch(int value) : value_(value) {}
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
