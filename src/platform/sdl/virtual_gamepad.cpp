/*
 * Drives a test controller from the environment and a signal. fromEnvironment() splits the
 * variable's text into steps and installs a handler that counts SIGRTMIN signals. The machine
 * calls beforeUpdate() before each read of the controllers. That call lets go of the button
 * pressed at the previous look, then runs one step if a signal is counted. attach() and detach()
 * create and remove an SDL virtual joystick, and SdlGamepads then sees that joystick plug in and
 * out like any controller.
 */
#include "platform/sdl/virtual_gamepad.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace lap {

namespace {

volatile sig_atomic_t signalled = 0;

// Each signal adds one, so signals that come quickly are not merged.
void noteSignal(int) { signalled = signalled + 1; }

}  // namespace

std::unique_ptr<VirtualGamepad> VirtualGamepad::fromEnvironment() {
  const char* text = std::getenv(kVariable);
  // With the variable unset or empty, there is no instrument and no handler.
  if (!text || !*text) return nullptr;
  std::vector<std::string> steps;
  std::istringstream words(text);
  // Steps are split on any whitespace.
  for (std::string word; words >> word;) steps.push_back(word);
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGRTMIN, &action, nullptr);
  // The test's presses count whichever window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  return std::make_unique<VirtualGamepad>(std::move(steps));
}

VirtualGamepad::VirtualGamepad(std::vector<std::string> steps) : steps_(std::move(steps)) {}

VirtualGamepad::~VirtualGamepad() { detach(); }

void VirtualGamepad::beforeUpdate() {
  // The last look's button is released before anything new runs.
  if (joystick_ && pressed_ >= 0) SDL_JoystickSetVirtualButton(joystick_, pressed_, SDL_RELEASED);
  pressed_ = -1;
  // One step a look, so each press is seen before the next.
  if (signalled > 0 && next_ < steps_.size()) {
    signalled = signalled - 1;
    run(steps_[next_++]);
  }
}

void VirtualGamepad::run(const std::string& step) {
  // "attach" and "detach" work without a joystick; other steps need one.
  if (step == "attach") return attach();
  if (step == "detach") return detach();
  if (!joystick_) return;
  // rfind from position 0 tests a prefix.
  if (step.rfind("leftx=", 0) == 0 || step.rfind("lefty=", 0) == 0) {
    // Character 4 of "leftx=" or "lefty=" is the axis letter.
    const auto axis = step[4] == 'x' ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
    // The number after '=' is read by atoi: "lefty=-32768" holds the stick fully up. Text that is
    // no number gives 0.
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::atoi(step.c_str() + 6)));
    return;
  }
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(step.c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) {
    std::fprintf(stderr, "lapidora: %s: no button %s\n", kVariable, step.c_str());
    return;
  }
  SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
  // Remembered so the next look lets it go.
  pressed_ = button;
}

void VirtualGamepad::attach() {
  if (joystick_) return;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // Every button and axis, in SDL's order, so a button's number is its own.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "Lapidora test controller";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    std::fprintf(stderr, "lapidora: %s: %s\n", kVariable, SDL_GetError());
    return;
  }
  // Attaching makes SDL report a new device, which SdlGamepads then opens as a controller.
  joystick_ = SDL_JoystickOpen(index);
}

void VirtualGamepad::detach() {
  if (!joystick_) return;
  // The id is taken before closing, while the handle is still good.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  pressed_ = -1;
  // SDL_JoystickDetachVirtual takes a device index, so the index is found by the instance id.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

}  // namespace lap
