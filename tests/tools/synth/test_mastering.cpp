// Setting the sounds' levels: the loudness meter must read what a loudness meter reads, and
// the limiter must hold peaks under the ceiling without touching the rest of the sound or
// putting a step into a loop where it wraps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "dsp.h"
#include "mastering.h"

namespace {

using tivlo::synth::Buffer;
using tivlo::synth::effectLoudness;
using tivlo::synth::framesOf;
using tivlo::synth::kPi;
using tivlo::synth::kSampleRate;
using tivlo::synth::limitPeaks;
using tivlo::synth::loopLoudness;
using tivlo::synth::masterTo;

Buffer sine(double hz, double amplitude, double seconds, bool looped) {
  Buffer b(framesOf(seconds), looped);
  for (std::size_t i = 0; i < b.size(); ++i) {
    b.add(i, amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(i) / kSampleRate));
  }
  return b;
}

struct LoudnessCase {
  double hz;
  double amplitude;
  double seconds;
  bool looped;
  double lufs;
};

// A full-scale 1 kHz tone reads -3.0 LUFS on a meter; half the amplitude is 6 dB less; the
// weighting lifts 8 kHz by 4 dB and cuts 20 Hz by 13 dB (the meters' own response there).
TEST(Mastering, LoudnessReadsLikeAMeter) {
  const LoudnessCase cases[] = {
      {1000.0, 1.0, 4.0, true, -3.0},  {1000.0, 0.5, 4.0, true, -9.0},
      {1000.0, 0.5, 1.0, false, -9.0}, {8000.0, 1.0, 4.0, true, 0.34},
      {20.0, 1.0, 4.0, true, -16.98},
  };
  for (const LoudnessCase& c : cases) {
    const Buffer b = sine(c.hz, c.amplitude, c.seconds, c.looped);
    const double read = c.looped ? loopLoudness(b) : effectLoudness(b);
    EXPECT_NEAR(read, c.lufs, 0.15) << c.hz << " Hz at " << c.amplitude;
  }
  // A loop that is silent half the time is gated: its loudness is near the loud half's
  // (-9; the blocks across the two edges lower it a little), not the whole loop's mean (-12).
  Buffer gated = sine(1000.0, 0.5, 4.0, true);
  for (std::size_t i = 0; i < gated.size() / 2; ++i) gated.add(i, -gated[i]);
  EXPECT_GT(loopLoudness(gated), -10.0);
  EXPECT_LT(loopLoudness(gated), -9.0);
  // A 50 ms tap is weighed over its own length, not diluted by a 400 ms window.
  EXPECT_NEAR(effectLoudness(sine(1000.0, 0.5, 0.05, false)), -9.0, 0.4);
}

TEST(Mastering, LimiterHoldsPeaksAndLeavesTheRest) {
  Buffer b = sine(440.0, 0.3, 1.0, false);
  const std::size_t spike = framesOf(0.5);
  b.add(spike, 0.9);
  const Buffer before = b;
  limitPeaks(b, 0.5);
  EXPECT_LE(b.peak(), 0.5 + 1e-6);
  EXPECT_LT(b[spike], 0.5 + 1e-6);
  EXPECT_GT(b[spike], 0.4);  // lowered to the ceiling, not crushed below it
  // Well before the spike and once the gain has recovered, the sound is as it was.
  for (std::size_t i : {framesOf(0.1), framesOf(0.49), framesOf(0.9)}) {
    EXPECT_NEAR(b[i], before[i], 1e-6) << "frame " << i;
  }
  // The gain bends over milliseconds: no frame-to-frame jump bigger than the tone's own.
  double worst = 0.0;
  for (std::size_t i = spike - framesOf(0.01); i < spike + framesOf(0.01); ++i) {
    if (i + 1 == spike || i == spike) continue;  // the spike's own edges
    worst = std::max(worst, static_cast<double>(std::fabs(b[i + 1] - b[i])));
  }
  EXPECT_LT(worst, 0.3 * 2.0 * kPi * 440.0 / kSampleRate * 1.1);
  EXPECT_GT(worst, 0.0);
}

TEST(Mastering, LimitedLoopJoinsUpWhereItWraps) {
  // A peak right at the loop's start: played round, the frames just before it are the loop's
  // last ones, so the gain must already be bending there. A one-shot sound has nothing
  // before its start, and its end is left alone.
  for (const bool looped : {true, false}) {
    Buffer b = sine(441.0, 0.3, 1.0, looped);  // a whole number of cycles: the loop joins up
    b.add(0, 0.9);
    const Buffer before = b;
    limitPeaks(b, 0.5);
    EXPECT_LE(b.peak(), 0.5 + 1e-6);
    double lowest = 1.0;  // least gain over the last millisecond
    for (std::size_t i = b.size() - framesOf(0.001); i < b.size(); ++i) {
      if (std::fabs(before[i]) > 0.05)
        lowest = std::min(lowest, static_cast<double>(b[i] / before[i]));
    }
    if (looped) {
      EXPECT_LT(lowest, 0.99);
    } else {
      EXPECT_NEAR(lowest, 1.0, 1e-6);
    }
  }
}

TEST(Mastering, MastersToTheTargetUnderTheCeiling) {
  struct Case {
    bool looped;
    double lufs;
    double ceiling;
  };
  for (const Case c : {Case{true, -20.0, 0.5}, Case{false, -16.5, 0.8}, Case{false, -12.0, 0.8}}) {
    // A quiet tone with sharp clicks on it, as the drums are on a loop.
    Buffer b = sine(220.0, 0.05, 2.0, c.looped);
    for (std::size_t i = 0; i < b.size(); i += framesOf(0.25)) b.add(i, 0.2);
    masterTo(b, c.lufs, c.ceiling);
    EXPECT_LE(b.peak(), c.ceiling + 1e-6);
    EXPECT_NEAR(c.looped ? loopLoudness(b) : effectLoudness(b), c.lufs, 0.3) << c.lufs;
  }
}

}  // namespace
