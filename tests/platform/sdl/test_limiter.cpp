// The desktop mix's limiter: one sound passes unchanged, several at once never pass the
// threshold, and the gain comes back once they have gone; then the real mix, written by SDL's
// disk audio driver, with three blows landing together over the fight music.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "desktop_test_util.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/limiter.h"

namespace tivlo::desktop {
namespace {

constexpr int kRate = 44100;
constexpr int kHeadroom = MixerAudio::kMixHeadroom;
constexpr double kThreshold = MixerAudio::kLimiterThreshold;

int peakOf(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(int{v}));
  return p;
}

TEST(PeakLimiter, OneSoundPassesAndSeveralAreHeldUnderTheThreshold) {
  PeakLimiter limiter(kHeadroom, kThreshold, 0.1, kRate);
  // A sound mixed at a quarter of its level, peaking at 0.8 once given back: unchanged.
  std::vector<std::int16_t> quiet;
  for (int i = 0; i < kRate / 10; ++i) {
    const auto v = static_cast<std::int16_t>(0.2 * 32767 * std::sin(i * 0.05));
    quiet.push_back(v);
    quiet.push_back(static_cast<std::int16_t>(-v));
  }
  std::vector<std::int16_t> out = quiet;
  limiter.process(out.data(), out.size() / 2, 2);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], quiet[i] * kHeadroom) << i;
  EXPECT_EQ(limiter.gain(), 1.0);

  // Three sounds at once: 2.4 times full scale once given back, held to the threshold.
  std::vector<std::int16_t> loud(kRate / 5);
  for (std::size_t i = 0; i < loud.size(); ++i)
    loud[i] = static_cast<std::int16_t>(0.6 * 32767 * std::sin(static_cast<double>(i) * 0.05));
  out = loud;
  limiter.process(out.data(), out.size(), 1);
  EXPECT_LE(peakOf(out), kThreshold * 32768 + 1);
  EXPECT_GE(peakOf(out), 0.95 * kThreshold * 32768);
  EXPECT_LT(limiter.gain(), 0.4);
  // And back to full gain some time after: the quiet sound passes unchanged again.
  std::vector<std::int16_t> silence(kRate, 0);
  limiter.process(silence.data(), silence.size(), 1);
  out = quiet;
  limiter.process(out.data(), out.size() / 2, 2);
  EXPECT_GT(limiter.gain(), 0.9999);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], quiet[i] * kHeadroom, 2) << i;

  // Float samples alike.
  PeakLimiter f(kHeadroom, kThreshold, 0.1, kRate);
  std::vector<float> fl(1000, 0.5f);
  f.process(fl.data(), fl.size(), 1);
  for (float v : fl) ASSERT_LE(v, kThreshold + 1e-6);
}

// The mix as the desktop plays it, read back from SDL's disk driver: the fight music, then the
// hero's blow landing twice and the hero struck, all at once. Summed plainly at the master
// gain they pass full scale (the test checks it, or it would prove nothing); the game's output
// stays under the threshold.
TEST(PeakLimiter, TheDesktopMixOfThreeBlowsAtOnceNeverClips) {
  const auto sounds = testing::buildAssets() / "sounds";
  char dir[] = "/tmp/tivlo-mix-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::filesystem::path raw = std::filesystem::path(dir) / "mix.raw";
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  double plainPeak = 0;
  {
    MixerAudio audio(sounds);
    ASSERT_TRUE(audio.open()) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(Mix_MasterVolume(-1), MixerAudio::kMasterVolume / kHeadroom);
    // The blows' own peaks, summed at the master gain: past full scale.
    for (const char* name : {"soundcoupchap1", "soundcoupchap1", "soundcoupsuttivlo"}) {
      Mix_Chunk* c = Mix_LoadWAV((sounds / (std::string(name) + ".ogg")).c_str());
      ASSERT_NE(c, nullptr);
      const auto* s = reinterpret_cast<const std::int16_t*>(c->abuf);
      int p = 0;
      for (Uint32 i = 0; i < c->alen / 2; ++i) p = std::max(p, std::abs(int{s[i]}));
      plainPeak += p / 32768.0 * MixerAudio::kMasterVolume / 128.0;
      Mix_FreeChunk(c);
    }
    ASSERT_GT(plainPeak, 1.0) << "the case would not clip without the limiter";
    audio.play("soundcombat", true);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    audio.play("soundcoupchap1", false);
    audio.play("soundcoupchap1", false);
    audio.play("soundcoupsuttivlo", false);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  }
  SDL_Quit();
  std::ifstream in(raw, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::int16_t> mix(bytes.size() / 2);
  std::memcpy(mix.data(), bytes.data(), mix.size() * 2);
  std::filesystem::remove_all(dir);
  ASSERT_GT(mix.size(), std::size_t{kRate});  // a second and more of stereo sound
  const int peak = peakOf(mix);
  EXPECT_LE(peak, kThreshold * 32768 + 1) << "plain sum " << plainPeak;
  EXPECT_GT(peak, 0.5 * 32768);  // the blows are heard
}

}  // namespace
}  // namespace tivlo::desktop
