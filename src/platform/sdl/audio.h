// Sounds and music through SDL_mixer: every sound is a chunk on a mixer channel, so that a sound
// can play several times at once (the welcome screen's toggle starts a second loop of the main
// music while the resumed one goes on), and each playback pauses and resumes on its own.
// Sounds are read from SOUNDS_DIR/NAME.ogg when first played. Without an audio device the game
// runs silent, keeping the same account of what plays.
#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runtime/doubles.h"
#include "runtime/ports.h"

namespace tivlo::desktop {

class MixerAudio final : public Audio {
 public:
  // Opens the audio device (SDL's audio subsystem must be up); silent when it cannot.
  explicit MixerAudio(std::filesystem::path soundsDir);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  void pauseAll() override;
  void resume(const std::string& sound) override;
  bool isPlaying(const std::string& sound) const override;

  // The master gain on the whole mix, in SDL_mixer's steps of 1/128 (92: 0.72, -2.9 dB). The
  // sounds are levelled so that any effect over any music stays under full scale at this gain
  // (tools/synth/mixcheck.py measures it, and reads this figure from here); the browser player
  // uses the same gain.
  static constexpr int kMasterVolume = 92;

  bool open() const { return open_; }
  // Reads the named sounds now rather than at their first playback.
  void preload(std::initializer_list<const char*> names);

 private:
  Mix_Chunk* chunk(const std::string& sound);
  template <class F>
  void forChannelsOf(const std::string& sound, F f) const;

  std::filesystem::path dir_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: no such file
  RecordingAudio silent_;                     // the account kept when there is no device
};

}  // namespace tivlo::desktop
