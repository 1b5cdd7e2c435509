// The fixed-step pacer: 30 logic frames a second whatever the paint rate, time owed after a
// short stall made up, a long stall dropped.
#include <gtest/gtest.h>

#include "host/pacer.h"

namespace tivlo {
namespace {

// Frames run by a loop that paints at `hz` from t = 0 for `seconds`, with one stall of
// `stall` seconds (no paint at all) starting at `stallAt`.
int framesOver(double hz, double seconds, double stallAt = 0, double stall = 0) {
  FramePacer p;
  int frames = 0;
  const double step = 1 / hz;
  bool stalled = false;
  for (double t = 0; t <= seconds + 1e-9; t += step) {
    if (!stalled && stall > 0 && t >= stallAt) {
      stalled = true;
      t += stall;
    }
    frames += p.due(t);
  }
  return frames;
}

TEST(FramePacerTest, ThirtyFramesASecondWhateverThePaintRate) {
  for (double hz : {24.0, 60.0, 120.0, 144.0}) {
    // The first paint runs one frame at once, then 30 a second.
    EXPECT_NEAR(framesOver(hz, 2), 61, 1) << hz << " Hz";
  }
  FramePacer p;
  int frames = p.due(1000);
  for (int i = 1; i <= 120; ++i) frames += p.due(1000 + i / 120.0);  // one second at 120 Hz
  EXPECT_EQ(frames, 31);
}

TEST(FramePacerTest, AStallUpToASecondIsMadeUp) {
  // A half-second stall in a 3 s run: the logic still counts 3 s of frames.
  struct Case {
    double stall;
    bool madeUp;
  };
  for (const Case& c : {Case{0.5, true}, Case{0.9, true}, Case{5.0, false}, Case{60.0, false}}) {
    const double wall = 3 + c.stall;
    const int frames = framesOver(60, wall, 1.0, c.stall);
    if (c.madeUp) {
      EXPECT_NEAR(frames, 1 + wall * 30, 1) << c.stall << " s";
    } else {
      // The stall's time is dropped: only the time around it is played.
      EXPECT_NEAR(frames, 1 + 3 * 30, 2) << c.stall << " s";
    }
  }
}

TEST(FramePacerTest, TheOwedFramesComeOnThePaintAfterTheStall) {
  FramePacer p;
  EXPECT_EQ(p.due(0), 1);
  EXPECT_EQ(p.due(0.5), 15);
  EXPECT_EQ(p.due(0.5 + 1.0 / 60), 0);
  EXPECT_EQ(p.due(5.5), 1);  // five seconds away: one frame, the rest dropped
  EXPECT_LT(p.owedSeconds(), FramePacer::kFrameSeconds);
}

TEST(FramePacerTest, ASlowLoopKeepsToTheClock) {
  // A loaded processor paints ten times a second, some passes late: the frames still keep up.
  FramePacer p;
  int frames = p.due(0);
  double t = 0;
  for (int i = 0; i < 190; ++i) {
    t += (i % 7 == 0) ? 0.35 : 0.1;
    frames += p.due(t);
  }
  EXPECT_NEAR(frames, 1 + t * 30, 1);
}

TEST(FramePacerTest, ARestartForgetsTheTimeBetween) {
  FramePacer p;
  p.due(0);
  p.restart();
  EXPECT_EQ(p.due(0.8), 1);  // the dialog's 0.8 s is no game time
  EXPECT_EQ(p.due(0.8 + 1.0 / 30), 1);
}

}  // namespace
}  // namespace tivlo
