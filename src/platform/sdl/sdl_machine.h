#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/front_end.h"
#include "platform/machine/machine.h"
#include "platform/disk/options_store.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/virtual_gamepad.h"
#include "platform/sdl/window_mode.h"
#include "platform/sdl/window_presenter.h"
#include "platform/devices/window_settings.h"
#include "platform/devices/window_size.h"

namespace lap {

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
template <typename T>
using SdlHandle = std::unique_ptr<T, SdlDeleter>;

// The machine in a real window: the 640 x 350 screen shown at the 4:3 shape of the original
// monitor with sharp pixels (or at whole multiples of its pixels, or with square pixels, and with
// the CRT look or without), keyboard, mouse and game controllers, the speaker through the sound
// device, and the wall clock. It presents only when something changed and sleeps while nothing is
// due. The window's options (size and place, fullscreen, scaling, square pixels, the CRT look,
// volume, the sound switches' start-up values, when laid stones show) are read from the player's
// configuration folder at the start, changed by the options screen and kept when the run ends;
// what the command line sets wins for the run and is not kept. F12 saves the screen as PNG files.
class SdlMachine : public Machine, public FrontEnd, private PlayerOptions {
 public:
  SdlMachine(const MachineOptions& options, const WindowSettings& window, OptionsStore store);
  ~SdlMachine() override;
  bool soundDevice() const override { return audio_ && audio_->available(); }
  PlayerOptions* playerOptions() override { return this; }
  LayingOrder layingOrder() override { return layingOrderFor(stonesAtOnce_); }
  // Keeps the window's size, place and fullscreen for the next run (at its end).
  void keepWindow();

 protected:
  double monotonicSeconds() override;
  void pumpInput() override;
  void present() override;
  void idleUntil(double monotonic) override;
  double pollIdleSeconds() const override { return 0.1; }
  void onToneQueued(const ToneSegment& segment) override;
  double toneLookaheadSeconds() const override { return audio_ && audio_->available() ? 0.03 : 0; }

 private:
  // PlayerOptions
  WindowOptions current() const override;
  int change(const WindowOptions& options) override;
  std::string keptIn() const override;

  void openWindow(const WindowOptions& kept);
  void handleKey(const SDL_KeyboardEvent& key);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void toggleFullscreen();
  void fitToDesktop();
  SDL_Rect firstWindow() const;
  void takeScreenshot();
  void showNote(std::string text);

  WindowSettings given_;
  OptionsStore store_;
  WindowOptions kept_;    // as the options file has them (once written: as written)
  WindowOptions onDisk_;  // what the file holds, so an unchanged file is not written again
  Scaling scaling_ = Scaling::Sharp;
  bool squarePixels_ = false;  // for the run: as kept, or as the command line asks
  bool crt_ = false;
  bool stonesAtOnce_ = false;  // for the run: as kept, or as the command line asks
  int volume_ = 50;
  std::unique_ptr<VirtualGamepad> testGamepad_;
  SdlVideo video_;
  SdlHandle<SDL_Window> window_;
  std::optional<WindowMode> mode_;
  std::unique_ptr<WindowPresenter> presenter_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlGamepads> gamepads_;
  std::chrono::steady_clock::time_point start_;
  std::vector<uint8_t> colours_;
  std::vector<uint32_t> argb_;
  uint64_t shownGeneration_ = ~0ull;
  int shownPointerX_ = -1, shownPointerY_ = -1;
  bool shownPointer_ = false;
  bool shownBlink_ = false;
  bool shownNote_ = false;
  bool forcePresent_ = true;
  double lastPresent_ = -1;
  std::string note_;
  double noteUntil_ = 0;
};

}  // namespace lap
