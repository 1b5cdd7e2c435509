// The game's sounds as the build writes them: every one there and decodable, effects short and
// music long enough to loop, nothing clipping, effects starting and ending on silence, and
// music loops whose end runs into their start without a click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sound_probe.h"
#include "state/sounds.h"

namespace {

using tivlo::synth::decodeOggVorbis;
using tivlo::synth::peakOf;
using tivlo::synth::seamOf;

std::string soundPath(const std::string& name) {
  const char* build = std::getenv("TIVLO_BUILD_DIR");
  const std::string dir =
      build != nullptr ? std::string(build) + "/assets/sounds" : TIVLO_SOUNDS_DIR;
  return dir + "/" + name + ".ogg";
}

// The sounds of the game's table, by kind.
std::vector<const char*> soundsOfKind(tivlo::SoundKind kind) {
  std::vector<const char*> out;
  for (const tivlo::SoundRow& s : tivlo::kSoundTable)
    if (s.kind == kind) out.push_back(s.name);
  return out;
}
const std::vector<const char*> kEffects = soundsOfKind(tivlo::SoundKind::Effect);
const std::vector<const char*> kMusic = soundsOfKind(tivlo::SoundKind::Music);

// Anything at full scale clips once the mixer adds it to 16-bit output.
constexpr double kClip = 0.99;

class Effect : public ::testing::TestWithParam<const char*> {};
class Music : public ::testing::TestWithParam<const char*> {};

TEST_P(Effect, IsShortUnclippedAndStartsAndEndsOnSilence) {
  const auto sound = decodeOggVorbis(soundPath(GetParam()));
  ASSERT_TRUE(sound.has_value()) << soundPath(GetParam()) << " is missing or not Ogg Vorbis";
  EXPECT_GT(sound->seconds(), 0.03);
  EXPECT_LT(sound->seconds(), 2.0);
  EXPECT_LT(peakOf(sound->mono), kClip);
  // A sound that starts or stops away from zero clicks when it is played.
  EXPECT_LT(std::abs(sound->mono.front()), 0.02);
  EXPECT_LT(std::abs(sound->mono.back()), 0.02);
}

TEST_P(Music, IsLongUnclippedAndLoopsWithoutAClick) {
  const auto sound = decodeOggVorbis(soundPath(GetParam()));
  ASSERT_TRUE(sound.has_value()) << soundPath(GetParam()) << " is missing or not Ogg Vorbis";
  EXPECT_GE(sound->seconds(), 20.0);
  EXPECT_LT(peakOf(sound->mono), kClip);
  const auto seam = seamOf(sound->mono, static_cast<std::size_t>(sound->rate / 100));
  EXPECT_TRUE(seam.joinsUp()) << "the loop jumps by " << seam.jump << " where it wraps, against "
                              << seam.typicalStep << " for a typical step there";
}

std::string nameOf(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Sounds, Effect, ::testing::ValuesIn(kEffects), nameOf);
INSTANTIATE_TEST_SUITE_P(Sounds, Music, ::testing::ValuesIn(kMusic), nameOf);

}  // namespace
