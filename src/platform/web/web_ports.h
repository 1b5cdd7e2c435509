// The browser's services behind the game's ports. The work is done by the page's script
// (host.js, the object TivloHost): Web Audio and the page's sizes (the quit question is the host's
// card).
#pragma once

#include <functional>
#include <string>

#include "runtime/ports.h"

namespace tivlo::web {

// Web Audio: sounds decoded from the game's Ogg files; playback starts once the page has been
// touched (browsers keep sound locked until then) and a sound asked for before its file has
// arrived starts when it has, if it is a loop still wanted.
class WebAudio final : public Audio {
 public:
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  void pauseAll() override;
  void resume(const std::string& sound) override;
  bool isPlaying(const std::string& sound) const override;
  void stopAll();
};

// The page as the display. A page cannot size its own window, so setWindowSize changes
// nothing; the view and the viewport are remembered (the game's whole screen is always in
// view, letterboxed into the viewport); the drawing surface follows the size it is given.
class WebDisplay final : public Display {
 public:
  bool fullscreen() const override;
  Size displaySize() const override;
  Size windowSize() const override;
  void setWindowSize(Size) override {}
  void setFullscreen(bool on) override;
  void setView(Size s) override { view_ = s; }
  void setViewport(Size s) override { viewport_ = s; }
  void resizeSurface(Size s) override;

  Size view() const { return view_; }
  Size viewport() const { return viewport_; }
  // The drawing surface's size in CSS pixels.
  Size surface() const { return surface_; }

 private:
  Size view_, viewport_, surface_;
};

}  // namespace tivlo::web
