/*
 * Implements the display port on an SDL window: its sizes and two ways of going fullscreen. With a
 * window manager SDL's desktop fullscreen is used; on X11 without one, coverDisplay stretches a
 * borderless window over the display itself. covering_ records that second way, and before_ holds
 * the window's place for the way back.
 */
#include "platform/sdl/sdl_ports.h"

#include <SDL_syswm.h>

#include <cstdio>

namespace tivlo::desktop {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib as SDL's X11 video driver loaded it: SDL needs no X library linked into the game, and
// neither do we.
struct Xlib {
  using InternAtom = Atom (*)(::Display*, const char*, Bool);
  using GetWindowProperty = int (*)(::Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                    unsigned long*, unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  void* lib = nullptr;
  InternAtom internAtom = nullptr;
  GetWindowProperty getWindowProperty = nullptr;
  Free free = nullptr;
  // Any step that fails leaves null pointers behind, so ok() must be checked before a call.
  Xlib() {
    lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return;
    internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(lib, "XInternAtom"));
    getWindowProperty =
        reinterpret_cast<GetWindowProperty>(SDL_LoadFunction(lib, "XGetWindowProperty"));
    free = reinterpret_cast<Free>(SDL_LoadFunction(lib, "XFree"));
  }
  ~Xlib() {
    if (lib) SDL_UnloadObject(lib);
  }
  bool ok() const { return internAtom && getWindowProperty && free; }
};

}  // namespace
#endif

// Answers false only when X11 was asked and named no window manager. Every doubtful case (another
// driver, no Xlib) gives true, which leads to SDL's own fullscreen.
bool windowManaged(SDL_Window* w) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the version filled in beforehand.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Xlib x;
  if (!x.ok()) return true;
  ::Display* d = info.info.x11.display;
  // An EWMH window manager names its own check window on the root window.
  const Atom check = x.internAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int got = x.getWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType,
                                      &type, &format, &items, &after, &data);
  if (data) x.free(data);
  // Xlib reports Success for a property that does not exist, so the item count has to be tested
  // too.
  return got == Success && items > 0;
#else
  (void)w;
  return true;
#endif
}

bool SdlDisplay::fullscreen() const {
  return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

Size SdlDisplay::displaySize() const {
  SDL_DisplayMode mode;
  const int index = SDL_GetWindowDisplayIndex(window_);
  // An unknown display index falls back to display 0, and a failed query to the window's own size.
  if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) return windowSize();
  return {static_cast<double>(mode.w), static_cast<double>(mode.h)};
}

Size SdlDisplay::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<double>(w), static_cast<double>(h)};
}

void SdlDisplay::setWindowSize(Size s) {
  // Ignored while fullscreen, where a resize would uncover part of the display.
  if (fullscreen() || s.width < 1 || s.height < 1) return;
  SDL_SetWindowSize(window_, static_cast<int>(s.width), static_cast<int>(s.height));
}

void SdlDisplay::setFullscreen(bool on) {
  // Besides saving work, this keeps a second "on" from overwriting before_ with the covering size.
  if (on == fullscreen()) return;
  // A window that covers the display must leave by the same way, whatever windowManaged would say
  // now.
  if (covering_ || (on && !windowManaged(window_))) {
    coverDisplay(on);
    return;
  }
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlDisplay::coverDisplay(bool on) {
  if (on) {
    SDL_GetWindowPosition(window_, &before_.x, &before_.y);
    SDL_GetWindowSize(window_, &before_.w, &before_.h);
    const int index = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect screen;
    // Nothing has been changed yet, so on failure the window stays as it was and covering_ stays
    // false.
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &screen) != 0) return;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
    covering_ = true;
  } else {
    SDL_SetWindowSize(window_, before_.w, before_.h);
    SDL_SetWindowPosition(window_, before_.x, before_.y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    covering_ = false;
  }
}

}  // namespace tivlo::desktop
