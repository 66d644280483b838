#include "platform/sdl/sdl_machine.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "formats/cp437.h"
#include "platform/overlays.h"
#include "platform/palette.h"

namespace lap {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// The original monitor showed the 640 x 350 screen at 4:3, so each pixel is 480/350 as tall as wide.
constexpr double kMonitorAspect = 4.0 / 3.0;
constexpr int kMaxScale = 8;
constexpr int kMinimumWindowWidth = 640;
constexpr int kMinimumWindowHeight = 480;

// The part of a display that windows may take (without panels and docks).
PixelSize usableArea(int display) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
  return PixelSize{usable.w, usable.h};
}

// A hang-up (the terminal that started the game closed, the session ended) ends the program as
// SIGTERM and SIGINT do through SDL: noted here, acted on at the next look at the input. The
// signal interrupts the wait for events, so that comes at once.
volatile sig_atomic_t hangUp = 0;

void noteHangUp(int) { hangUp = 1; }

void endOnHangUp() {
  struct sigaction action {};
  action.sa_handler = noteHangUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

SdlVideo::SdlVideo() {
  // The screen is small: the window's own framebuffer, written by the program, shows it with a
  // fraction of the memory and time of a GPU driver.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
}

SdlMachine::SdlMachine(const MachineOptions& options, const WindowSettings& window)
    : Machine(options),
      windowOptions_(window),
      start_(std::chrono::steady_clock::now()),
      colours_(kScreenWidth * kScreenHeight),
      argb_(kScreenWidth * kScreenHeight) {
  // Without a scale the window takes most of the desktop; the fullscreen picture returns to it.
  const PixelSize size = window.scale > 0 ? scaledWindowSize(std::min(window.scale, kMaxScale), window.squarePixels)
                                          : firstWindowSize(usableArea(0), {}, window.squarePixels);
  window_.reset(SDL_CreateWindow("Lapidora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                     (window.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWindowWidth, kMinimumWindowHeight);
  if (window.scale == 0 && !window.fullscreen) fitToDesktop();
  if (!SDL_GetWindowSurface(window_.get()))
    throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  presenter_ = std::make_unique<WindowPresenter>(
      window_.get(), window.squarePixels ? double(kScreenWidth) / kScreenHeight : kMonitorAspect);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  endOnHangUp();
  audio_ = std::make_unique<SdlAudio>(options.volumePercent);
}

// Once the window is on its display and its frame is known: the first window's size there, centred.
void SdlMachine::fitToDesktop() {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  const PixelSize usable = usableArea(display);
  if (usable.width <= 0 || usable.height <= 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right);
  const PixelSize fitting = firstWindowSize(usable, PixelSize{left + right, top + bottom}, windowOptions_.squarePixels);
  PixelSize current;
  SDL_GetWindowSize(window_.get(), &current.width, &current.height);
  if (fitting == current) return;
  SDL_SetWindowSize(window_.get(), fitting.width, fitting.height);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

double SdlMachine::monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlMachine::onToneQueued(const ToneSegment& segment) {
  if (audio_) audio_->add(segment);
}

void SdlMachine::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  forcePresent_ = true;
}

void SdlMachine::handleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const Uint16 mod = key.keysym.mod;
  if ((sym == SDLK_RETURN && (mod & KMOD_ALT)) || sym == SDLK_F11) {
    if (!key.repeat) toggleFullscreen();
    return;
  }
  const bool numLock = (mod & KMOD_NUM) != 0;
  auto extended = [this](int code) { pressKey({true, code}); };
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: pressKey({false, 13}); return;
    case SDLK_ESCAPE: pressKey({false, 27}); return;
    case SDLK_BACKSPACE: pressKey({false, 8}); return;
    case SDLK_TAB: pressKey({false, 9}); return;
    case SDLK_UP: extended(scan::kUp); return;
    case SDLK_DOWN: extended(scan::kDown); return;
    case SDLK_LEFT: extended(scan::kLeft); return;
    case SDLK_RIGHT: extended(scan::kRight); return;
    case SDLK_HOME: extended(scan::kHome); return;
    case SDLK_END: extended(scan::kEnd); return;
    case SDLK_PAGEUP: extended(scan::kPageUp); return;
    case SDLK_PAGEDOWN: extended(scan::kPageDown); return;
    case SDLK_INSERT: extended(scan::kInsert); return;
    case SDLK_DELETE: extended(scan::kDelete); return;
    default: break;
  }
  if (!numLock) {
    switch (sym) {
      case SDLK_KP_8: extended(scan::kUp); return;
      case SDLK_KP_2: extended(scan::kDown); return;
      case SDLK_KP_4: extended(scan::kLeft); return;
      case SDLK_KP_6: extended(scan::kRight); return;
      case SDLK_KP_7: extended(scan::kHome); return;
      case SDLK_KP_1: extended(scan::kEnd); return;
      case SDLK_KP_9: extended(scan::kPageUp); return;
      case SDLK_KP_3: extended(scan::kPageDown); return;
      case SDLK_KP_0: extended(scan::kInsert); return;
      case SDLK_KP_PERIOD: extended(scan::kDelete); return;
      default: break;
    }
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    extended(scan::kF1 + static_cast<int>(sym - SDLK_F1));
    return;
  }
  if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z)
    pressKey({false, static_cast<int>(sym - SDLK_a) + 1});
}

void SdlMachine::pumpInput() {
  if (hangUp) throw MachineStop{0};
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        throw MachineStop{0};
      case SDL_WINDOWEVENT:
        forcePresent_ = true;
        break;
      case SDL_KEYDOWN:
        handleKey(event.key);
        break;
      case SDL_TEXTINPUT: {
        const Uint16 mod = SDL_GetModState();
        if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT)) break;
        for (char c : utf8ToCp437(event.text.text)) pressKey({false, static_cast<unsigned char>(c)});
        break;
      }
      case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        presenter_->toScreen(event.motion.x, event.motion.y, x, y);
        setPointerFromDevice(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN: {
        int x = 0, y = 0;
        presenter_->toScreen(event.button.x, event.button.y, x, y);
        setPointerFromDevice(x, y);
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)
          pressMouseButton(event.button.button == SDL_BUTTON_LEFT, x, y);
        break;
      }
      case SDL_MOUSEWHEEL: {
        const int away = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        turnWheel(-away);
        break;
      }
      default:
        break;
    }
  }
}

void SdlMachine::present() {
  const double now = monotonicSeconds();
  const Display& screen = display();
  const bool blinks = screen.hasBlinkingText() || screen.textCursorVisible();
  const bool blinkOn = !blinks || textBlinkOn(now);
  const auto [px, py] = pointer().position();
  const bool changed = forcePresent_ || screen.generation() != shownGeneration_ ||
                       pointerVisible() != shownPointer_ ||
                       (pointerVisible() && (px != shownPointerX_ || py != shownPointerY_)) ||
                       blinkOn != shownBlink_;
  if (!changed || now - lastPresent_ < kFrameSeconds) return;
  screen.renderShown(colours_.data(), blinkOn);
  convertToArgb(colours_.data(), argb_.data(), colours_.size());
  drawOverlays(*this, argb_.data(), blinkOn, [](int colour) { return 0xFF000000u | egaPalette()[colour]; });
  // A picture that came out the same is not a frame: the next change goes out at once.
  const bool sent = presenter_->show(argb_, forcePresent_);
  if (sent && lastPresent_ < 0 && std::getenv("LAPIDORA_REPORT_FIRST_FRAME"))
    std::fprintf(stderr, "lapidora: first frame %.1f ms after the start\n", monotonicSeconds() * 1000);
  shownGeneration_ = screen.generation();
  shownPointer_ = pointerVisible();
  shownPointerX_ = px;
  shownPointerY_ = py;
  shownBlink_ = blinkOn;
  forcePresent_ = false;
  if (sent) lastPresent_ = now;
}

void SdlMachine::idleUntil(double monotonic) {
  // Input that came, or an event just served, is answered at once.
  if (takeNewInput()) return;
  const double now = monotonicSeconds();
  double until = monotonic;
  const Display& screen = display();
  if (screen.hasBlinkingText() || screen.textCursorVisible()) until = std::min(until, nextTextBlinkChange(now));
  if (screen.generation() != shownGeneration_ || forcePresent_)
    until = std::min(until, lastPresent_ + kFrameSeconds);
  const int ms = static_cast<int>(std::ceil((until - now) * 1000));
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace lap
