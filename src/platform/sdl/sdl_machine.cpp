/*
 * Runs the machine in a real SDL window. The constructor loads the kept options, merges the
 * command line's into them, and opens the window, its presenter, the sound and the controllers.
 * The Machine base drives three overrides. pumpInput() turns SDL events into keys, pointer moves
 * and stops. present() redraws only when something shown changed, at most once a frame.
 * idleUntil() sleeps until the earliest deadline. kept_ holds what is to be saved and onDisk_ what
 * the file holds, so that change() and keepWindow() write only differences and never keep what
 * given_ set for the run.
 */
#include "platform/sdl/sdl_machine.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "formats/cp437.h"
#include "platform/devices/overlays.h"
#include "platform/devices/palette.h"
#include "platform/png/screenshot.h"
#include "platform/sdl/window_icon.h"

namespace lap {

namespace {

// The least time between two presents, and the wait idleUntil() gives a pending change.
constexpr double kFrameSeconds = 1.0 / 60;
// The largest whole multiple --scale may ask.
constexpr int kMaxScale = 8;
// How long a note stays on the screen.
constexpr double kNoteSeconds = 4;

// The part of a display that windows may take (without panels and docks).
PixelSize usableArea(int display) {
  SDL_Rect usable{};
  // A failure gives a zero size, which fitToDesktop() reads as "no area".
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
  return PixelSize{usable.w, usable.h};
}

// The usable areas of the displays, by their numbers (an empty one where it could not be found).
std::vector<PixelRect> usableAreas() {
  std::vector<PixelRect> areas;
  // A display that fails still takes its slot, so an index into the vector stays the display's
  // number.
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = SDL_Rect{};
    areas.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  return areas;
}

// A hang-up (the terminal that started the game closed, the session ended) ends the program as
// SIGTERM and SIGINT do through SDL: noted here, acted on at the next look at the input. The
// signal interrupts the wait for events, so that comes at once.
volatile sig_atomic_t hangUp = 0;

// Only sets the flag; pumpInput() acts on it.
void noteHangUp(int) { hangUp = 1; }

void endOnHangUp() {
  // The zeroed sa_flags leave out SA_RESTART, which is why the signal cuts the wait short.
  struct sigaction action {};
  action.sa_handler = noteHangUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

// Members start in declaration order, so kept_ is loaded before onDisk_ copies it, and video_
// starts SDL's video before the body opens the window. The command line can only switch square
// pixels and stones-at-once on; its volume replaces the kept one only when it was given.
SdlMachine::SdlMachine(const MachineOptions& options, const WindowSettings& window, OptionsStore store)
    : Machine(options),
      given_(window),
      store_(std::move(store)),
      kept_(store_.load()),
      onDisk_(kept_),
      scaling_(kept_.scaling),
      squarePixels_(window.squarePixels || kept_.squarePixels),
      crt_(kept_.crt),
      stonesAtOnce_(window.stonesAtOnce || kept_.stonesAtOnce),
      volume_(window.volumeGiven ? options.volumePercent : kept_.volume),
      testGamepad_(VirtualGamepad::fromEnvironment()),
      start_(std::chrono::steady_clock::now()),
      colours_(kScreenWidth * kScreenHeight),
      argb_(kScreenWidth * kScreenHeight) {
  // The window comes before the presenter, which draws into it.
  openWindow(kept_);
  presenter_ = std::make_unique<WindowPresenter>(window_.get(), squarePixels_, scaling_, crt_);
  SDL_ShowCursor(SDL_DISABLE);
  // Without this there are no SDL_TEXTINPUT events for pumpInput().
  SDL_StartTextInput();
  endOnHangUp();
  audio_ = std::make_unique<SdlAudio>(volume_);
  gamepads_ = std::make_unique<SdlGamepads>();
}

SdlMachine::~SdlMachine() {
  // The test's controller goes before the controllers are closed.
  testGamepad_.reset();
}

// The window as it was kept (its size fitted to the desktop, its frame at its place while that
// can be reached), or as the command line asks, or the first window: most of the desktop, centred.
void SdlMachine::openWindow(const WindowOptions& kept) {
  const bool fullscreen = given_.fullscreen || kept.fullscreen;
  // A kept width of 0 means no window was kept; --scale overrides any kept size.
  const bool keptSize = given_.scale == 0 && kept.width > 0;
  // A kept window goes back to the display it was on, while that is there.
  const std::optional<size_t> display =
      keptSize && kept.placed ? displayReaching(kept.x, kept.y, {kept.width, kept.height}, usableAreas())
                              : std::nullopt;
  const bool placed = display.has_value();
  PixelSize size;
  // A scale of 12 is cut to 8.
  if (given_.scale > 0) size = scaledWindowSize(std::min(given_.scale, kMaxScale), squarePixels_);
  else if (keptSize) size = keptWindowSize({kept.width, kept.height}, usableArea(static_cast<int>(display.value_or(0))));
  else size = firstWindowSize(usableArea(0), {}, squarePixels_);
  const int x = placed ? kept.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = placed ? kept.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  // A window that starts fullscreen shows only once it is.
  window_.reset(SDL_CreateWindow("Lapidora", x, y, size.width, size.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_HIDDEN : 0)));
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_.get(), kSmallestWindow.width, kSmallestWindow.height);
  setWindowIcon(window_.get());
  // Only the first window is refitted, once its frame is known.
  if (given_.scale == 0 && !keptSize && !fullscreen) fitToDesktop();
  // WindowMode needs the created window.
  mode_.emplace(window_.get());
  if (fullscreen) {
    mode_->setFullscreen(true);
    SDL_ShowWindow(window_.get());
  }
  // The picture is written to the window's surface, so without one nothing could be shown.
  if (!SDL_GetWindowSurface(window_.get()))
    throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
}

// The first window's size and place on the display the window is on: centred, fitted with its frame.
SDL_Rect SdlMachine::firstWindow() const {
  // A negative display index (an error) falls back to display 0.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right);
  const PixelSize fitting =
      firstWindowSize(usableArea(display), PixelSize{left + right, top + bottom}, squarePixels_);
  SDL_Rect usable{};
  SDL_GetDisplayUsableBounds(display, &usable);
  // Centred in the usable area: with usable x 0 and width 1920 and a fitting width of 1600, x is
  // 160.
  return SDL_Rect{usable.x + (usable.w - fitting.width) / 2, usable.y + (usable.h - fitting.height) / 2,
                  fitting.width, fitting.height};
}

// Once the window is on its display and its frame is known: the first window's size there, centred.
void SdlMachine::fitToDesktop() {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  const PixelSize usable = usableArea(display);
  // With no usable area known, the window keeps its size.
  if (usable.width <= 0 || usable.height <= 0) return;
  const SDL_Rect fitting = firstWindow();
  PixelSize current;
  SDL_GetWindowSize(window_.get(), &current.width, &current.height);
  // Skipped when the size already fits, so no needless move.
  if (PixelSize{fitting.w, fitting.h} == current) return;
  SDL_SetWindowSize(window_.get(), fitting.w, fitting.h);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

double SdlMachine::monotonicSeconds() {
  // Seconds since construction, from the steady clock.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlMachine::onToneQueued(const ToneSegment& segment) {
  // With no audio_, the tone is dropped.
  if (audio_) audio_->add(segment);
}

WindowOptions SdlMachine::current() const {
  // Fields the machine does not hold live (such as the sound switches) come from kept_.
  WindowOptions now = kept_;
  const SDL_Rect windowed = mode_->windowed();
  const SDL_Point place = mode_->framePlace();
  now.width = windowed.w;
  now.height = windowed.h;
  now.placed = true;
  now.x = place.x;
  now.y = place.y;
  now.fullscreen = mode_->fullscreen();
  now.scaling = scaling_;
  now.squarePixels = squarePixels_;
  now.crt = crt_;
  now.stonesAtOnce = stonesAtOnce_;
  now.volume = volume_;
  return now;
}

int SdlMachine::change(const WindowOptions& options) {
  // What the command line set for the run and the player left as it was stays as it is kept.
  WindowOptions kept = options;
  if (given_.scale > 0 && options.width > 0) {
    kept.width = kept_.width;
    kept.height = kept_.height;
    kept.placed = kept_.placed;
    kept.x = kept_.x;
    kept.y = kept_.y;
  }
  if (given_.fullscreen && options.fullscreen == mode_->fullscreen()) kept.fullscreen = kept_.fullscreen;
  if (given_.volumeGiven && options.volume == volume_) kept.volume = kept_.volume;
  if (given_.squarePixels && options.squarePixels == squarePixels_) kept.squarePixels = kept_.squarePixels;
  if (given_.stonesAtOnce && options.stonesAtOnce == stonesAtOnce_) kept.stonesAtOnce = kept_.stonesAtOnce;
  stonesAtOnce_ = options.stonesAtOnce;
  // A width of 0 asks for the first window: fitted and centred again.
  if (options.width <= 0) mode_->setWindowed(firstWindow());
  mode_->setFullscreen(options.fullscreen);
  // The presenter's look is rebuilt only when it changed.
  if (options.scaling != scaling_ || options.squarePixels != squarePixels_ || options.crt != crt_) {
    scaling_ = options.scaling;
    squarePixels_ = options.squarePixels;
    crt_ = options.crt;
    presenter_->setLook(squarePixels_, scaling_, crt_);
  }
  volume_ = options.volume;
  audio_->setVolume(volume_);
  forcePresent_ = true;
  kept_ = kept;
  const int error = store_.save(kept_);
  // onDisk_ moves only when the write worked; the error code goes back to the options screen.
  if (error == 0) onDisk_ = kept_;
  return error;
}

std::string SdlMachine::keptIn() const {
  const char* home = std::getenv("HOME");
  // Without HOME, the path is shown from an empty home.
  return store_.shownPath(home ? home : "");
}

void SdlMachine::keepWindow() {
  // Only the window's size, place and fullscreen are taken live; the rest stays as last changed.
  WindowOptions kept = kept_;
  const WindowOptions now = current();
  // A size set by --scale is not kept.
  if (given_.scale == 0) {
    kept.width = now.width;
    kept.height = now.height;
    kept.placed = now.placed;
    kept.x = now.x;
    kept.y = now.y;
  }
  if (!given_.fullscreen) kept.fullscreen = now.fullscreen;
  // An unchanged file is not written again.
  if (kept == onDisk_) return;
  // A failed write is only reported, since the run is ending.
  if (const int error = store_.save(kept))
    std::fprintf(stderr, "lapidora: the window's options could not be kept in %s (error %d)\n", keptIn().c_str(),
                 error);
}

void SdlMachine::toggleFullscreen() {
  mode_->setFullscreen(!mode_->fullscreen());
  forcePresent_ = true;
}

void SdlMachine::showNote(std::string text) {
  note_ = std::move(text);
  noteUntil_ = monotonicSeconds() + kNoteSeconds;
  forcePresent_ = true;
}

// The picture as the screen shows it (without the pointer), saved beside the player's files.
void SdlMachine::takeScreenshot() {
  // Blinking text is taken in its "on" state; the overlays (the pointer among them) are not drawn.
  display().renderShown(colours_.data(), true);
  const Screenshot shot = saveScreenshot(files(), screenshotStem(clock().date(), clock().timeOfDay()), colours_.data());
  if (shot.error != 0) {
    showNote("Screenshot not saved: error " + std::to_string(shot.error));
    return;
  }
  showNote("Screenshot saved: " + shot.name + " and its 4:3 picture (-4x3.png)");
}

void SdlMachine::handleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const Uint16 mod = key.keysym.mod;
  // Key repeats are ignored, so a held key does not toggle over and over.
  if ((sym == SDLK_RETURN && (mod & KMOD_ALT)) || sym == SDLK_F11) {
    if (!key.repeat) toggleFullscreen();
    return;
  }
  if (sym == SDLK_F12) {
    if (!key.repeat) takeScreenshot();
    return;
  }
  const bool numLock = (mod & KMOD_NUM) != 0;
  auto extended = [this](int code) { pressKey({true, code}); };
  switch (sym) {
    case SDLK_RETURN:
    // The DOS codes: carriage return, escape, backspace, tab.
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
  // With NumLock on, the keypad's digits come as text input instead.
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
  // F1 to F10 are consecutive, so F3 gives kF1 + 2; F11 and F12 were taken above.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    extended(scan::kF1 + static_cast<int>(sym - SDLK_F1));
    return;
  }
  // Ctrl with a letter gives its control code: Ctrl+C gives 3. SDL_TEXTINPUT skips the same keys,
  // so none come twice.
  if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z)
    pressKey({false, static_cast<int>(sym - SDLK_a) + 1});
}

void SdlMachine::handleWindowEvent(const SDL_WindowEvent& event) {
  // Any window event may have spoiled the picture, so the next present() is forced.
  forcePresent_ = true;
  if (event.event == SDL_WINDOWEVENT_MOVED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) mode_->noteWindowChanged();
}

void SdlMachine::pumpInput() {
  // A hang-up is checked before any event is read.
  if (hangUp) {
    requestStop(0);
    return;
  }
  // The test's step runs first, so the update below reads its change.
  if (testGamepad_) testGamepad_->beforeUpdate();
  gamepads_->update();
  const double now = monotonicSeconds();
  const auto press = [this](const KeyPress& key) { pressKey(key); };
  bool hidden = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        // Events still queued are left behind once the stop is asked.
        requestStop(0);
        return;
      case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
          hidden = true;
        break;
      case SDL_KEYDOWN:
        handleKey(event.key);
        break;
      case SDL_TEXTINPUT: {
        // Text typed with Ctrl is skipped; handleKey() already sent its control code.
        const Uint16 mod = SDL_GetModState();
        if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT)) break;
        // The cast keeps codes above 127 positive.
        for (char c : utf8ToCp437(event.text.text)) pressKey({false, static_cast<unsigned char>(c)});
        break;
      }
      case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        // Window pixels are mapped to the machine's screen.
        presenter_->toScreen(event.motion.x, event.motion.y, x, y);
        setPointerFromDevice(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN: {
        int x = 0, y = 0;
        presenter_->toScreen(event.button.x, event.button.y, x, y);
        setPointerFromDevice(x, y);
        // Only the left and right buttons press; others just move the pointer.
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)
          pressMouseButton(event.button.button == SDL_BUTTON_LEFT, x, y);
        break;
      }
      case SDL_MOUSEWHEEL: {
        // A flipped wheel's y is negated, so `away` has one meaning on every system.
        const int away = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        turnWheel(-away);
        break;
      }
      default:
        // Everything else is offered to the controllers.
        gamepads_->handle(event, now, press);
        break;
    }
  }
  // A held direction's repeat is checked after the events, which may have released it.
  if (const auto key = gamepads_->repeat(now)) pressKey(*key);
  // Hidden and shown again at once (a window manager's own doing) is no reason to pause.
  if (hidden && (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) windowHidden();
}

void SdlMachine::present() {
  const double now = monotonicSeconds();
  const Display& screen = display();
  const bool blinks = screen.hasBlinkingText() || screen.textCursorVisible();
  // With nothing blinking, the picture is always taken "on".
  const bool blinkOn = !blinks || textBlinkOn(now);
  const bool note = now < noteUntil_;
  const auto [px, py] = pointer().position();
  const bool changed = forcePresent_ || screen.generation() != shownGeneration_ ||
                       pointerVisible() != shownPointer_ ||
                       (pointerVisible() && (px != shownPointerX_ || py != shownPointerY_)) ||
                       blinkOn != shownBlink_ || note != shownNote_;
  // A change within a frame of the last present waits; idleUntil() wakes at that frame's end to
  // try again.
  if (!changed || now - lastPresent_ < kFrameSeconds) return;
  screen.renderShown(colours_.data(), blinkOn);
  convertToArgb(colours_.data(), argb_.data(), colours_.size());
  // A colour index becomes an opaque ARGB pixel.
  const auto ink = [](int colour) { return 0xFF000000u | egaPalette()[colour]; };
  drawOverlays(*this, argb_.data(), blinkOn, ink);
  if (note) drawNote(argb_.data(), utf8ToCp437(note_), ink);
  // A picture that came out the same is not a frame: the next change goes out at once.
  const bool sent = presenter_->show(argb_, forcePresent_);
  // lastPresent_ stays below 0 only until the first frame is sent.
  if (sent && lastPresent_ < 0 && std::getenv("LAPIDORA_REPORT_FIRST_FRAME"))
    std::fprintf(stderr, "lapidora: first frame %.1f ms after the start\n", monotonicSeconds() * 1000);
  // What was judged is recorded even when nothing was sent, so an unchanged picture is not judged
  // again.
  shownGeneration_ = screen.generation();
  shownPointer_ = pointerVisible();
  shownPointerX_ = px;
  shownPointerY_ = py;
  shownBlink_ = blinkOn;
  shownNote_ = note;
  forcePresent_ = false;
  if (sent) lastPresent_ = now;
}

void SdlMachine::idleUntil(double monotonic) {
  // Input that came, or an event just served, is answered at once.
  if (takeNewInput()) return;
  const double now = monotonicSeconds();
  double until = monotonic;
  const Display& screen = display();
  // Wake for the next blink.
  if (screen.hasBlinkingText() || screen.textCursorVisible()) until = std::min(until, nextTextBlinkChange(now));
  if (screen.generation() != shownGeneration_ || forcePresent_)
    until = std::min(until, lastPresent_ + kFrameSeconds);
  if (now < noteUntil_) until = std::min(until, noteUntil_);
  if (const auto read = gamepads_->nextRead(now)) until = std::min(until, *read);
  // Rounded up, so the wait does not end too early: 16.1 ms ahead gives 17 ms.
  const int ms = static_cast<int>(std::ceil((until - now) * 1000));
  // The wait ends early at any event, leaving that event queued for pumpInput().
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace lap
