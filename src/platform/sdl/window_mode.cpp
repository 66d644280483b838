#include "platform/sdl/window_mode.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <optional>

namespace lap {

namespace {

// The most atoms read of the list of what the window manager supports.
constexpr long kSupportedAtoms = 4096;

int ignoreXError(Display*, XErrorEvent*) { return 0; }

// A property of a window that holds one window, if it is there.
std::optional<Window> windowProperty(Display* x, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<Window> found;
  if (XGetWindowProperty(x, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    found = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return found;
}

bool supported(Display* x, Window root, Atom wanted) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(x, root, XInternAtom(x, "_NET_SUPPORTED", False), 0, kSupportedAtoms, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_ATOM && format == 32 && data) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data) XFree(data);
  return found;
}

// EWMH: a window manager names a window of its own on the root window and on that window itself
// (a name left behind by one that has gone is not found on its window).
bool ewmhFullscreen(Display* x) {
  const Window root = DefaultRootWindow(x);
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  const auto manager = windowProperty(x, root, check);
  return manager && windowProperty(x, *manager, check) == manager &&
         supported(x, root, XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False));
}

}  // namespace

bool windowManagerTakesFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* x = info.info.x11.display;
  // A window manager's window that has just gone must not end the program: its errors are ignored.
  XSync(x, False);
  const auto before = XSetErrorHandler(ignoreXError);
  const bool taken = ewmhFullscreen(x);
  XSync(x, False);
  XSetErrorHandler(before);
  return taken;
}

WindowMode::WindowMode(SDL_Window* window) : window_(window) { noteWindowed(); }

void WindowMode::noteWindowed() {
  windowed_ = now();
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
    frameLeft_ = left;
    frameTop_ = top;
  }
}

SDL_Rect WindowMode::now() const {
  SDL_Rect rect{};
  SDL_GetWindowPosition(window_, &rect.x, &rect.y);
  SDL_GetWindowSize(window_, &rect.w, &rect.h);
  return rect;
}

bool WindowMode::fullscreen() const {
  return ownFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowMode::noteWindowChanged() {
  if (!fullscreen()) noteWindowed();
}

void WindowMode::setWindowed(const SDL_Rect& rect) {
  windowed_ = rect;
  if (fullscreen()) return;
  SDL_SetWindowSize(window_, rect.w, rect.h);
  SDL_SetWindowPosition(window_, rect.x, rect.y);
}

void WindowMode::setFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (on) {
    noteWindowed();
    if (windowManagerTakesFullscreen(window_)) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
    ownFullscreen_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
    return;
  }
  if (!ownFullscreen_) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  ownFullscreen_ = false;
  SDL_SetWindowBordered(window_, SDL_TRUE);
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

}  // namespace lap
