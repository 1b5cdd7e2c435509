// The loop-seam measure the asset checks rely on: it must pass a signal that wraps onto itself
// and catch one cut off mid-wave.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "sound_probe.h"

namespace {

// Half-scale tone of 100 frames a period, starting at `phase` (in periods).
std::vector<float> tone(std::size_t frames, double phase) {
  std::vector<float> out(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // Dividing by 100 turns a frame index into periods, so a length that is a multiple of 100
    // leaves the last frame one step short of where the tone began.
    const double periods = phase + static_cast<double>(i) / 100.0;
    out[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979323846 * periods));
  }
  return out;
}

// The text in what also names the generated test, and gtest takes only unique names of letters,
// digits and underscores there.
struct SeamCase {
  const char* what;
  std::size_t frames;
  double phase;
  bool joinsUp;
};

void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.what; }

class SeamMeasure : public ::testing::TestWithParam<SeamCase> {};

TEST_P(SeamMeasure, TellsAJoinFromACut) {
  const SeamCase& c = GetParam();
  const auto seam = tivlo::synth::seamOf(tone(c.frames, c.phase), 441);
  EXPECT_EQ(seam.joinsUp(), c.joinsUp)
      << c.what << ": jump " << seam.jump << ", typical step " << seam.typicalStep;
}

// 44100 frames are 441 whole periods, so the frame after the last would equal the first, whatever
// the phase. With 44125 the last frame sits near the crest at 0.5 while the first is 0. With 44099
// the jump is only about 0.063, but that is still twice the steepest step inside the tone, about
// 0.031.
INSTANTIATE_TEST_SUITE_P(Sines, SeamMeasure,
                         ::testing::Values(SeamCase{"WholePeriodsFromZero", 44100, 0.0, true},
                                           SeamCase{"WholePeriodsFromTheCrest", 44100, 0.25, true},
                                           SeamCase{"WholePeriodsFromAnywhere", 44100, 0.6, true},
                                           SeamCase{"CutOnTheCrest", 44125, 0.0, false},
                                           SeamCase{"AFrameShort", 44099, 0.0, false}),
                         [](const auto& c) { return std::string(c.param.what); });

TEST(SoundProbe, MissingOrForeignFileDoesNotDecode) {
  EXPECT_FALSE(tivlo::synth::decodeOggVorbis("/nonexistent/none.ogg").has_value());
  EXPECT_FALSE(tivlo::synth::decodeOggVorbis(TIVLO_SOURCE_ASSETS "/fonts/fonts.tsv").has_value());
}

}  // namespace
