#include "platform/sdl/sdl_ports.h"

#include <cstdio>

namespace tivlo::desktop {

bool SdlDisplay::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

Size SdlDisplay::displaySize() const {
  SDL_DisplayMode mode;
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) return windowSize();
  return {static_cast<double>(mode.w), static_cast<double>(mode.h)};
}

Size SdlDisplay::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<double>(w), static_cast<double>(h)};
}

void SdlDisplay::setWindowSize(Size s) {
  if (fullscreen() || s.width < 1 || s.height < 1) return;
  SDL_SetWindowSize(window_, static_cast<int>(s.width), static_cast<int>(s.height));
}

void SdlDisplay::setFullscreen(bool on) {
  if (on == fullscreen()) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlQuitDialog::ask(const std::string& question, const std::string& yes,
                        const std::string& no, std::function<void()> onYes) {
  shown_ = true;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = window_;
  box.title = "Tivlo";
  box.message = question.c_str();
  box.numbuttons = 2;
  box.buttons = buttons;
  int answer = 0;
  if (SDL_ShowMessageBox(&box, &answer) != 0) {
    std::fprintf(stderr, "tivlo: cannot ask \"%s\": %s\n", question.c_str(), SDL_GetError());
    return;
  }
  if (answer == 1 && onYes) onYes();
}

}  // namespace tivlo::desktop
