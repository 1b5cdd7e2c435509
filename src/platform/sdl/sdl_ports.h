// The window's display, as the game's port (the quit question is the host's card).
#pragma once

#include <SDL.h>

#include "runtime/ports.h"

namespace tivlo::desktop {

// The welcome screen fits the display on entry. The picture is always the whole design,
// letterboxed into the window at its real size, so the view, the viewport and the drawing
// surface follow the window by themselves: those requests are kept, not acted on. Full screen
// is the desktop's full screen; the window is resized only in window mode (the fit never asks
// for it there).
class SdlDisplay final : public Display {
 public:
  explicit SdlDisplay(SDL_Window* w) : window_(w) {}
  bool fullscreen() const override;
  Size displaySize() const override;
  Size windowSize() const override;
  void setWindowSize(Size s) override;
  void setFullscreen(bool on) override;
  void setView(Size s) override { view_ = s; }
  void setViewport(Size s) override { viewport_ = s; }
  void resizeSurface(Size s) override { surface_ = s; }

  void toggleFullscreen() { setFullscreen(!fullscreen()); }

 private:
  void coverDisplay(bool on);

  SDL_Window* window_;
  Size view_, viewport_, surface_;
  bool covering_ = false;        // full screen made by covering the display ourselves
  SDL_Rect before_{0, 0, 0, 0};  // the window's place and size before it covered the display
};

// Whether a window manager that grants full screen (one that says so on the X root window)
// looks after the window. Always true away from X11.
bool windowManaged(SDL_Window* w);

}  // namespace tivlo::desktop
