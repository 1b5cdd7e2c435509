// The logic runs at a fixed 30 frames a second while the browser paints at its own rate: each
// animation frame hands over the time, and the pacer says how many logic frames are due.
#pragma once

namespace tivlo::web {

class FramePacer {
 public:
  static constexpr double kFrameMs = 1000.0 / 30.0;
  // After a stall (a hidden tab, a debugger) the game does not race to catch up: at most this
  // many frames run at once and the rest of the lost time is dropped.
  static constexpr int kMaxBurst = 4;

  // Logic frames due at time nowMs (any monotonic clock in milliseconds). The first call
  // starts the clock and runs one frame at once, so the first picture comes without delay.
  int due(double nowMs) {
    if (!started_) {
      started_ = true;
      last_ = nowMs;
      return 1;
    }
    double dt = nowMs - last_;
    last_ = nowMs;
    if (dt < 0) dt = 0;
    owed_ += dt;
    int n = 0;
    // A hair of slack, so that rounding in the sum of paint intervals never puts a frame off.
    while (owed_ + 1e-6 >= kFrameMs && n < kMaxBurst) {
      owed_ -= kFrameMs;
      ++n;
    }
    if (owed_ + 1e-6 >= kFrameMs) owed_ = 0;
    return n;
  }

 private:
  bool started_ = false;
  double last_ = 0, owed_ = 0;
};

}  // namespace tivlo::web
