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

#include "platform/sdl/limiter.h"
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
  // Two effects at once over a music can pass full scale (two blows landing together): the
  // channels are mixed at kMasterVolume / kMixHeadroom, where SDL_mixer's 16-bit sum has room
  // for them, and the limiter on the mixed output (limiter.h) gives the level back with every
  // peak held under kLimiterThreshold (-1 dBFS, the browser limiter's). mixcheck.py reads both
  // and proves the room for every pair of effects over each music.
  static constexpr int kMixHeadroom = 4;
  static constexpr double kLimiterThreshold = 0.891;
  static_assert(kMasterVolume % kMixHeadroom == 0, "the mix's gain must be a whole step");

  bool open() const { return open_; }
  // Reads the named sounds now rather than at their first playback.
  void preload(std::initializer_list<const char*> names);

 private:
  Mix_Chunk* chunk(const std::string& sound);
  template <class F>
  void forChannelsOf(const std::string& sound, F f) const;

  static void limit(void* self, Uint8* stream, int bytes);

  std::filesystem::path dir_;
  bool open_ = false;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::unique_ptr<PeakLimiter> limiter_;      // null: the mix goes out at the master gain as it is
  std::map<std::string, Mix_Chunk*> chunks_;  // null: no such file
  RecordingAudio silent_;                     // the account kept when there is no device
};

}  // namespace tivlo::desktop
