#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace tivlo::synth {

namespace {

// One biquad stage with its coefficients given directly (normalised so a0 = 1).
struct Stage {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The meters' two stages, designed for our sample rate from the analogue shapes behind the
// meters' 48 kHz coefficients: a +4 dB high shelf above about 1.7 kHz (the head), then a
// high pass at 38 Hz.
Stage headShelf() {
  const double k = std::tan(kPi * 1681.974450955533 / kSampleRate);
  const double q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Stage lowCut() {
  const double k = std::tan(kPi * 38.13547087602444 / kSampleRate);
  const double q = 0.5003270373238773;
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The K-weighted signal squared. A loop is filtered twice round and the second pass kept,
// so the filters have settled on the loop's own end when its start comes round.
std::vector<double> weightedSquares(const Buffer& b) {
  Stage shelf = headShelf();
  Stage cut = lowCut();
  const std::size_t n = b.size();
  std::vector<double> out(n);
  const int passes = b.looped() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const double y = cut.process(shelf.process(b[i]));
      out[i] = y * y;
    }
  }
  return out;
}

double lufsOf(double meanSquare) { return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20)); }

// Mean squares of windows of `window` frames every `hop` frames; a looped sound's windows
// run on past its end into its start.
std::vector<double> windows(const std::vector<double>& sq, std::size_t window, std::size_t hop,
                            bool wrap) {
  const std::size_t n = sq.size();
  std::vector<double> sums(n + window + 1, 0.0);
  const std::size_t reach = wrap ? n + window : n;
  for (std::size_t i = 0; i < reach; ++i) sums[i + 1] = sums[i] + sq[i % n];
  std::vector<double> out;
  const std::size_t last = wrap ? n : (n >= window ? n - window + 1 : 1);
  for (std::size_t s = 0; s < last; s += hop) {
    const std::size_t e = std::min(s + window, reach);
    out.push_back((sums[e] - sums[s]) / static_cast<double>(window));
  }
  return out;
}

}  // namespace

double loopLoudness(const Buffer& b) {
  if (b.size() == 0) return lufsOf(0.0);
  const std::vector<double> blocks =
      windows(weightedSquares(b), framesOf(0.4), framesOf(0.1), true);
  auto meanAbove = [&](double gate) {
    double sum = 0.0;
    std::size_t count = 0;
    for (double p : blocks) {
      if (lufsOf(p) > gate) {
        sum += p;
        ++count;
      }
    }
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
  };
  const double relative = lufsOf(meanAbove(-70.0)) - 10.0;
  return lufsOf(meanAbove(relative));
}

double effectLoudness(const Buffer& b) {
  if (b.size() == 0) return lufsOf(0.0);
  // A little silence after the sound lets the filters' own ring count too.
  Buffer padded(b.size() + framesOf(0.1), false);
  for (std::size_t i = 0; i < b.size(); ++i) padded.add(i, b[i]);
  const std::size_t window = std::min(framesOf(0.4), b.size());
  const std::vector<double> w = windows(weightedSquares(padded), window, framesOf(0.005), false);
  return lufsOf(*std::max_element(w.begin(), w.end()));
}

void limitPeaks(Buffer& b, double ceiling) {
  const std::size_t n = b.size();
  if (n == 0 || b.peak() <= ceiling) return;
  // A loop is limited over three passes and the middle one kept: its gain then comes into
  // the wrap exactly as it leaves it.
  const std::size_t passes = b.looped() ? 3 : 1;
  const std::size_t total = n * passes;
  std::vector<double> need(total);
  for (std::size_t i = 0; i < total; ++i) {
    const double v = std::fabs(b[i % n]);
    need[i] = v > ceiling ? ceiling / v : 1.0;
  }
  // The least gain needed within `reach` frames either side...
  const std::size_t reach = framesOf(0.002);
  std::vector<double> held(total);
  std::deque<std::size_t> lows;  // indices of increasing need, the window's minimum first
  std::size_t next = 0;
  for (std::size_t i = 0; i < total; ++i) {
    while (next < total && next <= i + reach) {
      while (!lows.empty() && need[lows.back()] >= need[next]) lows.pop_back();
      lows.push_back(next++);
    }
    while (lows.front() + reach < i) lows.pop_front();
    held[i] = need[lows.front()];
  }
  // ...averaged over half that span, so the gain bends instead of stepping. Every frame it
  // averages lies within the held span of a peak, so the gain at the peak stays low enough.
  const std::size_t half = reach / 2;
  std::vector<double> sums(total + 1, 0.0);
  for (std::size_t i = 0; i < total; ++i) sums[i + 1] = sums[i] + held[i];
  const double recover = 1.0 - std::exp(-1.0 / (0.06 * kSampleRate));
  double gain = 1.0;
  std::vector<double> gains(total);
  for (std::size_t i = 0; i < total; ++i) {
    const std::size_t lo = i >= half ? i - half : 0;
    const std::size_t hi = std::min(total, i + half + 1);
    const double smooth = (sums[hi] - sums[lo]) / static_cast<double>(hi - lo);
    gain = std::min(smooth, gain + (1.0 - gain) * recover);
    gains[i] = gain;
  }
  const std::size_t from = b.looped() ? n : 0;
  Buffer out(n, b.looped());
  for (std::size_t i = 0; i < n; ++i) out.add(i, b[i] * gains[from + i]);
  b = out;
}

void masterTo(Buffer& b, double lufs, double ceiling) {
  auto loudness = [&] { return b.looped() ? loopLoudness(b) : effectLoudness(b); };
  if (b.peak() <= 0.0) return;
  for (int round = 0; round < 8; ++round) {
    const double off = lufs - loudness();
    if (std::fabs(off) < 0.05 && b.peak() <= ceiling) break;
    b.scale(std::pow(10.0, off / 20.0));
    limitPeaks(b, ceiling);
  }
  limitPeaks(b, ceiling);
}

}  // namespace tivlo::synth
