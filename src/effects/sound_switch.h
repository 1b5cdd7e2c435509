// Sits between the game and the sound device and keeps the sound off once the player has
// turned it off. The welcome screen's toggle is the only thing in the game that pauses every
// sound (volon) or resumes one (voloff), so those two requests are read as the player's
// choice: after a pause of everything, no music or sound starts, on any screen, until a resume
// turns the sound on again. Stops and questions pass through untouched.
#pragma once

#include <functional>
#include <string>

#include "runtime/ports.h"

namespace tivlo::effects {

class SoundSwitch final : public Audio {
 public:
  // onChange runs each time the choice flips, with the new state (true: sound off).
  SoundSwitch(Audio& device, bool off, std::function<void(bool)> onChange = {})
      : device_(device), off_(off), onChange_(std::move(onChange)) {}

  void play(const std::string& sound, bool loop) override {
    if (!off_) device_.play(sound, loop);
  }
  void stop(const std::string& sound) override { device_.stop(sound); }
  void pauseAll() override {
    device_.pauseAll();
    set(true);
  }
  void resume(const std::string& sound) override {
    set(false);
    device_.resume(sound);
  }
  bool isPlaying(const std::string& sound) const override { return device_.isPlaying(sound); }

  bool off() const { return off_; }

 private:
  void set(bool off) {
    if (off == off_) return;
    off_ = off;
    if (onChange_) onChange_(off_);
  }

  Audio& device_;
  bool off_;
  std::function<void(bool)> onChange_;
};

}  // namespace tivlo::effects
