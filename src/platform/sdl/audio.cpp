/*
 * Plays named sounds as SDL_mixer chunks, loaded on first use and cached by name. Stopping,
 * resuming and asking what plays all find a sound's channels by comparing chunk pointers, so they
 * rely on the cache holding one chunk per name. When the device's sample format suits the limiter,
 * the channels are mixed quietly and a callback on the finished mix restores the level. Without a
 * device, playback calls go to silent_ instead.
 */
#include "platform/sdl/audio.h"

#include <cstdint>
#include <cstdio>

namespace tivlo::desktop {

namespace {
constexpr int kChannels = 32;

// The game's sound names are plain words; anything else is no file of ours.
bool plainName(const std::string& s) {
  // With only these characters allowed, a name such as "../x" cannot lead out of the sounds
  // folder.
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}
}  // namespace

MixerAudio::MixerAudio(std::filesystem::path soundsDir) : dir_(std::move(soundsDir)) {
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    open_ = true;
    Mix_AllocateChannels(kChannels);
    int rate = 0;
    Mix_QuerySpec(&rate, &format_, &channels_);
    // The limiter handles only these two sample formats; with another one the mix goes out at the
    // plain master gain.
    if ((format_ == AUDIO_S16SYS || format_ == AUDIO_F32SYS) && channels_ > 0) {
      limiter_ = std::make_unique<PeakLimiter>(kMixHeadroom, kLimiterThreshold, 0.1, rate);
      // 92 / 4 = 23 here, and the limiter's makeup of 4 brings a quiet mix back to 92.
      Mix_MasterVolume(kMasterVolume / kMixHeadroom);
      // Hooked last, because the callback uses limiter_, format_ and channels_ as soon as audio
      // runs.
      Mix_SetPostMix(&MixerAudio::limit, this);
    } else {
      Mix_MasterVolume(kMasterVolume);
    }
  } else {
    std::fprintf(stderr, "tivlo: no sound (%s)\n", Mix_GetError());
  }
}

void MixerAudio::limit(void* self, Uint8* stream, int bytes) {
  auto* a = static_cast<MixerAudio*>(self);
  // Bytes become frames: 4096 bytes of 16-bit stereo are 4096 / (2 * 2) = 1024 frames.
  const auto n = static_cast<std::size_t>(bytes);
  if (a->format_ == AUDIO_S16SYS)
    a->limiter_->process(reinterpret_cast<std::int16_t*>(stream),
                         n / (sizeof(std::int16_t) * static_cast<std::size_t>(a->channels_)),
                         a->channels_);
  else
    a->limiter_->process(reinterpret_cast<float*>(stream),
                         n / (sizeof(float) * static_cast<std::size_t>(a->channels_)),
                         a->channels_);
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  // The callback is unhooked before the limiter it uses is destroyed, and the channels halt before
  // their chunks are freed.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
}

Mix_Chunk* MixerAudio::chunk(const std::string& sound) {
  auto it = chunks_.find(sound);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (plainName(sound)) {
    const auto file = dir_ / (sound + ".ogg");
    c = Mix_LoadWAV(file.c_str());
    if (!c) std::fprintf(stderr, "tivlo: cannot read sound %s: %s\n", file.c_str(), Mix_GetError());
  }
  // A failure is cached as null too, so a missing file is tried and reported once.
  chunks_[sound] = c;
  return c;
}

void MixerAudio::preload(std::initializer_list<const char*> names) {
  if (!open_) return;
  for (const char* n : names) chunk(n);
}

template <class F>
void MixerAudio::forChannelsOf(const std::string& sound, F f) const {
  auto it = chunks_.find(sound);
  if (it == chunks_.end() || !it->second) return;
  // An argument of -1 only asks for the count, which play() may have raised.
  const int n = Mix_AllocateChannels(-1);
  for (int ch = 0; ch < n; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) f(ch);
}

void MixerAudio::play(const std::string& sound, bool loop) {
  if (!open_) {
    silent_.play(sound, loop);
    silent_.log.clear();  // the account of what plays is all a silent game needs
    return;
  }
  Mix_Chunk* c = chunk(sound);
  if (!c) return;
  const int loops = loop ? -1 : 0;
  if (Mix_PlayChannel(-1, c, loops) < 0) {
    // Every channel busy: make room rather than drop the sound.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    Mix_PlayChannel(-1, c, loops);
  }
}

void MixerAudio::stop(const std::string& sound) {
  if (!open_) return silent_.stop(sound);
  forChannelsOf(sound, [](int ch) { Mix_HaltChannel(ch); });
}

void MixerAudio::pauseAll() {
  if (!open_) return silent_.pauseAll();
  Mix_Pause(-1);
}

void MixerAudio::resume(const std::string& sound) {
  if (!open_) return silent_.resume(sound);
  forChannelsOf(sound, [](int ch) {
    if (Mix_Paused(ch)) Mix_Resume(ch);
  });
}

bool MixerAudio::isPlaying(const std::string& sound) const {
  if (!open_) return silent_.isPlaying(sound);
  bool playing = false;
  // A paused channel still counts for Mix_Playing, hence the separate test; one unpaused channel
  // is enough.
  forChannelsOf(sound, [&](int ch) { playing = playing || !Mix_Paused(ch); });
  return playing;
}

}  // namespace tivlo::desktop
