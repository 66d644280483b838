/*
 * Turns game controllers into key presses for the machine. The constructor stops SDL from reading
 * controllers by itself and starts SDL's controller part. Each update() reads the controllers, and
 * the changes come back as SDL events that handle() sorts. Plug-in and pull-out events open and
 * close controllers in open_, and button and left-stick events go to keys_, whose presses reach
 * the caller's callback. handle() stamps lastUse_, and nextRead() uses it with keys_'s pending
 * repeat to tell the wait when to wake.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <algorithm>

namespace lap {

namespace {

// Only the face buttons, Back, Start and the D-pad give keys; any other button (shoulders, stick
// clicks) gives nullopt and is ignored by handle().
std::optional<PadButton> padButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    default: return std::nullopt;
  }
}

}  // namespace

SdlGamepads::SdlGamepads() {
  // SDL would read controllers every millisecond of a wait while one is open; the machine reads
  // them itself at every look at the input, and once a frame while one is plugged in.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  // Controllers already plugged in come as "added" events, as later ones do.
  available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlGamepads::~SdlGamepads() {
  // Controllers are closed before their subsystem is quit.
  for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  // Quit only what InitSubSystem actually started.
  if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::update() {
  // Without the subsystem there is nothing to read.
  if (available_) SDL_GameControllerUpdate();
}

std::optional<double> SdlGamepads::nextRead(double now) const {
  if (open_.empty()) return std::nullopt;
  // While in use, one frame ahead; after rest, slower. For example, with now 10 and lastUse_ 8, 2
  // < 3 gives 10 + 1/60; with lastUse_ 5, it gives 10 + 1/30.
  double next = now + (now - lastUse_ < kRestAfterSeconds ? kReadSeconds : kRestingReadSeconds);
  // A held direction's repeat that falls due sooner wins.
  if (const auto repeat = keys_.nextRepeat()) next = std::min(next, *repeat);
  return next;
}

void SdlGamepads::handle(const SDL_Event& event, double now, const std::function<void(const KeyPress&)>& press) {
  // SDL numbers the six controller events (axis, button down and up, added, removed, remapped) in
  // one run, so any of them counts as use.
  if (event.type >= SDL_CONTROLLERAXISMOTION && event.type <= SDL_CONTROLLERDEVICEREMAPPED) lastUse_ = now;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For "added", `which` is a device index, while open_ is keyed by instance id, so it is
      // converted before the check. This way a controller already open is not opened twice.
      if (open_.count(SDL_JoystickGetDeviceInstanceID(event.cdevice.which))) break;
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // For "removed", `which` is already the instance id.
      if (const auto found = open_.find(event.cdevice.which); found != open_.end()) {
        SDL_GameControllerClose(found->second);
        open_.erase(found);
        // Held buttons and the stick are let go whichever controller held them, since the pulled
        // one can send no more "up" events.
        keys_.releaseAll();
        stickX_ = stickY_ = 0;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const auto button = padButton(event.cbutton.button))
        if (const auto key = keys_.press(*button, now)) press(*key);
      break;
    case SDL_CONTROLLERBUTTONUP:
      // Buttons without a key are ignored here too.
      if (const auto button = padButton(event.cbutton.button)) keys_.release(*button);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Other axes (right stick, triggers) leave the case without a stick call.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = event.caxis.value;
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = event.caxis.value;
      else break;
      // Each event carries one axis, so the stick is judged on both stored coordinates.
      if (const auto key = keys_.stick(stickX_, stickY_, now)) press(*key);
      break;
    default:
      break;
  }
}

}  // namespace lap
