// The desktop mix's way out. SDL_mixer sums the playing sounds into 16-bit samples, which
// saturate past full scale: one effect over a music never comes near it, but two blows landing
// together can. So the channels are mixed at a fraction of the master gain (MixerAudio's
// kMixHeadroom), where several sounds at once stay far below full scale, and this stage gives
// the mix its level back while holding every peak under the threshold, as the browser's
// limiter does: the gain drops at once to what the loudest sample of a frame allows, then
// comes back to 1 over the release time. One sound over a music never reaches the threshold,
// and passes unchanged.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace tivlo::desktop {

class PeakLimiter {
 public:
  // makeup: the gain given back to the mix; threshold: the highest peak let out, as a share of
  // full scale; release: the time the gain takes to come most of the way back.
  PeakLimiter(double makeup, double threshold, double releaseSeconds, int rate)
      : makeup_(makeup),
        threshold_(threshold),
        release_(std::exp(-1.0 / (releaseSeconds * std::max(rate, 1)))) {}

  // Interleaved samples, `channels` to a frame, in place.
  void process(std::int16_t* samples, std::size_t frames, int channels) {
    run(samples, frames, channels, 32768.0, [](double v) {
      return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
    });
  }
  void process(float* samples, std::size_t frames, int channels) {
    run(samples, frames, channels, 1.0, [](double v) { return static_cast<float>(v); });
  }

  double gain() const { return gain_; }

 private:
  template <class T, class Out>
  void run(T* s, std::size_t frames, int channels, double fullScale, Out out) {
    const double limit = threshold_ * fullScale;
    for (std::size_t f = 0; f < frames; ++f, s += channels) {
      double peak = 0;
      for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(double(s[c])) * makeup_);
      gain_ = 1.0 - (1.0 - gain_) * release_;
      if (peak * gain_ > limit) gain_ = limit / peak;
      for (int c = 0; c < channels; ++c) s[c] = out(double(s[c]) * makeup_ * gain_);
    }
  }

  double makeup_, threshold_, release_;
  double gain_ = 1.0;
};

}  // namespace tivlo::desktop
