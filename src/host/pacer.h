// The logic runs at a fixed 30 frames a second whatever the display's rate: each pass of the
// platform's loop hands over the time, and the pacer says how many logic frames are due.
//
// Time owed after a slow pass or a short stall (a busy processor, a garbage collection, a
// window being dragged) is carried over and made up, so the story's timings keep to the wall
// clock on a slow machine. A stall longer than kMaxOwedSeconds (a hidden tab, a sleeping
// laptop, a debugger) is not made up: the game goes on from where it stood, one frame later.
#pragma once

namespace tivlo {

class FramePacer {
 public:
  static constexpr double kFrameSeconds = 1.0 / 30;
  static constexpr double kMaxOwedSeconds = 1.0;

  // The clock stands at nowSeconds (any monotonic clock). The first call, and the first after
  // restart(), starts the clock and makes one frame due at once, so a picture comes without
  // delay.
  void advanceTo(double nowSeconds);
  // Takes one due frame; false when none is due.
  bool take();
  // Frames due now, all taken.
  int due(double nowSeconds);
  // Forgets the owed time and the clock: the time until the next advanceTo is no game time
  // (a modal dialog stood, the logic was held).
  void restart();

  double owedSeconds() const { return owed_; }

 private:
  bool started_ = false;
  double last_ = 0, owed_ = 0;
};

}  // namespace tivlo
