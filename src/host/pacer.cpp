#include "host/pacer.h"

namespace tivlo {

namespace {
// A hair of slack, so that rounding in the sum of paint intervals never puts a frame off.
constexpr double kSlack = 1e-9;
}  // namespace

void FramePacer::advanceTo(double nowSeconds) {
  if (!started_) {
    started_ = true;
    last_ = nowSeconds;
    owed_ = kFrameSeconds;
    return;
  }
  double dt = nowSeconds - last_;
  last_ = nowSeconds;
  if (dt < 0) dt = 0;
  owed_ += dt;
  // Too long a stall to make up: drop it all but the frame of this pass.
  if (owed_ > kMaxOwedSeconds + kSlack) owed_ = kFrameSeconds;
}

bool FramePacer::take() {
  if (owed_ + kSlack < kFrameSeconds) return false;
  owed_ -= kFrameSeconds;
  if (owed_ < 0) owed_ = 0;
  return true;
}

int FramePacer::due(double nowSeconds) {
  advanceTo(nowSeconds);
  int n = 0;
  while (take()) ++n;
  return n;
}

void FramePacer::restart() {
  started_ = false;
  owed_ = 0;
}

}  // namespace tivlo
