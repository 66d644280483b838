#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace lap {

// A test instrument, off unless LAPIDORA_TEST_GAMEPAD names its steps: a game controller of SDL's
// virtual kind that a test plugs in, presses and pulls out, one step for each SIGRTMIN the program
// gets (a real-time signal: signals sent quickly one after another are all counted). The steps, separated by blanks: "attach", "detach", a button's name as SDL spells it
// ("a", "b", "x", "y", "back", "start", "dpup", "dpdown", "dpleft", "dpright": pressed, then let go
// at the next look at the input) or "leftx=N" / "lefty=N" (the stick held there).
class VirtualGamepad {
 public:
  static constexpr const char* kVariable = "LAPIDORA_TEST_GAMEPAD";
  // The steps of the variable, and the signal's handler set; none without it.
  static std::unique_ptr<VirtualGamepad> fromEnvironment();
  explicit VirtualGamepad(std::vector<std::string> steps);
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  // Before the controllers are read: the button pressed at the last look is let go, and a step
  // runs for every signal that came.
  void beforeUpdate();

 private:
  void run(const std::string& step);
  void attach();
  void detach();

  std::vector<std::string> steps_;
  size_t next_ = 0;
  SDL_Joystick* joystick_ = nullptr;
  int pressed_ = -1;
};

}  // namespace lap
