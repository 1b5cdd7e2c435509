// Game numbers are doubles; life values compare with a tolerance far below the smallest
// damage (0.5) and far above rounding noise, so a life a hair above zero still counts as zero.
#pragma once

#include <cmath>

namespace tivlo {

inline constexpr double kTolerance = 1e-5;

inline bool approxEq(double a, double b) { return std::fabs(a - b) < kTolerance; }
inline bool approxLe(double a, double b) { return a < b || approxEq(a, b); }
inline bool approxGt(double a, double b) { return !approxLe(a, b); }
inline bool approxGe(double a, double b) { return a > b || approxEq(a, b); }
inline bool approxLt(double a, double b) { return !approxGe(a, b); }

}  // namespace tivlo
