#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/machine.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/window_presenter.h"
#include "platform/window_settings.h"
#include "platform/window_size.h"

namespace lap {

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
template <typename T>
using SdlHandle = std::unique_ptr<T, SdlDeleter>;

// SDL's video, from the machine's start to its end (SDL_Quit last of all).
class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

// The machine in a real window: the 640 x 350 screen shown at the 4:3 shape of the original
// monitor with sharp pixels, keyboard and mouse, the speaker through the sound device, and the
// wall clock. It presents only when something changed and sleeps while nothing is due.
class SdlMachine : public Machine {
 public:
  SdlMachine(const MachineOptions& options, const WindowSettings& window);
  bool soundDevice() const override { return audio_ && audio_->available(); }

 protected:
  double monotonicSeconds() override;
  void pumpInput() override;
  void present() override;
  void idleUntil(double monotonic) override;
  double pollIdleSeconds() const override { return 0.1; }
  void onToneQueued(const ToneSegment& segment) override;
  double toneLookaheadSeconds() const override { return audio_ && audio_->available() ? 0.03 : 0; }

 private:
  void handleKey(const SDL_KeyboardEvent& key);
  void toggleFullscreen();
  void fitToDesktop();

  WindowSettings windowOptions_;
  SdlVideo video_;
  SdlHandle<SDL_Window> window_;
  std::unique_ptr<WindowPresenter> presenter_;
  std::unique_ptr<SdlAudio> audio_;
  std::chrono::steady_clock::time_point start_;
  std::vector<uint8_t> colours_;
  std::vector<uint32_t> argb_;
  uint64_t shownGeneration_ = ~0ull;
  int shownPointerX_ = -1, shownPointerY_ = -1;
  bool shownPointer_ = false;
  bool shownBlink_ = false;
  bool forcePresent_ = true;
  double lastPresent_ = -1;
};

}  // namespace lap
