/*
 * Makes and shapes sound one sample at a time at the fixed rate kSampleRate. Oscillators and noise
 * produce raw samples, filters and envelopes shape them, and Buffer sums the results, so sounds
 * overlap by plain addition. Oscillator, Noise and the filters carry state from call to call and
 * must be called once per frame, in order. Envelope keeps none and can be asked about any moment.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace tivlo::synth {

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Negative spans count as zero, since a negative number cast to an unsigned type would become a
// huge count. 0.30 s gives 13230 frames.
std::size_t framesOf(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

void Buffer::add(std::size_t at, double v) {
  if (looped_) {
    // In a looped buffer of 100 frames, frame 103 lands on frame 3. The buffer must hold at least
    // one frame for the modulo to be defined.
    samples_[at % samples_.size()] += static_cast<float>(v);
  } else if (at < samples_.size()) {
    samples_[at] += static_cast<float>(v);
  }
}

double Buffer::peak() const {
  double p = 0.0;
  for (float s : samples_) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

void Buffer::scale(double gain) {
  for (float& s : samples_) s = static_cast<float>(s * gain);
}

void Buffer::normalise(double target) {
  const double p = peak();
  // The test keeps a silent or empty buffer from being divided by a zero peak.
  if (p > 0.0) scale(target / p);
}

// The shifts never turn a nonzero state into zero, and zero would repeat forever, which is why the
// constructor replaces a zero seed.
double Noise::next() {
  // xorshift32: tiny, fast and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Noise::uniform(double lo, double hi) { return lo + (hi - lo) * (next() + 1.0) * 0.5; }

namespace {

// The polyBLEP correction around a discontinuity at phase 0 (t in [0, 1), dt = step).
double polyBlep(double t, double dt) {
  // Just after the jump the correction climbs from -1 to 0, and just before it from 0 to 1.
  // Subtracted from the saw, it brings both sides to 0 at the wrap instead of leaping from 1 to
  // -1. A step of zero enters neither branch, so nothing is divided by it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Oscillator::next(double hz) {
  // At most half a cycle passes per sample, so the single subtraction below is enough to bring the
  // phase back under 1.
  const double dt = std::clamp(hz / kSampleRate, 0.0, 0.5);
  const double t = phase_;
  double v = 0.0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(2.0 * kPi * t);
      break;
    case Wave::Triangle:
      v = 4.0 * std::fabs(t - 0.5) - 1.0;
      break;
    case Wave::Saw:
      v = 2.0 * t - 1.0 - polyBlep(t, dt);
      break;
    case Wave::Pulse: {
      const double d = std::clamp(duty_, 0.05, 0.95);
      const double fall = t >= d ? t - d : t - d + 1.0;  // phase since the falling edge
      v = (t < d ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(fall, dt);
      // The mean of the raw pulse is 2d - 1: a duty of 0.25 averages -0.5, so 0.5 is added.
      v -= 2.0 * d - 1.0;  // no DC: a narrow pulse would otherwise eat headroom
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return v;
}

double Envelope::at(double t, double gate) const {
  // The level as if the gate never closed. An attack of zero skips the division and starts at full
  // level; decay must be above zero.
  auto held = [this](double u) {
    if (u < 0.0) return 0.0;
    if (u < attack) return u / attack;
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < 0.0) return 0.0;
  if (t < gate) return held(t);
  if (release <= 0.0 || t >= gate + release) return 0.0;
  // Release starts from the level actually reached: with an attack of 0.1 s and a gate of 0.05 s
  // it falls from 0.5, not from 1, so there is no jump.
  return held(gate) * (1.0 - (t - gate) / release);
}

Biquad::Biquad(Kind kind, double hz, double q) { set(kind, hz, q); }

// Only the coefficients change; the sample history stays, so a running filter can be retuned. The
// frequency is held between 10 and 19845 Hz, and q must be above zero.
void Biquad::set(Kind kind, double hz, double q) {
  const double w0 = 2.0 * kPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate;
  const double alpha = std::sin(w0) / (2.0 * q);
  const double c = std::cos(w0);
  const double a0 = 1.0 + alpha;
  switch (kind) {
    case Kind::LowPass:
      b0_ = (1.0 - c) / 2.0;
      b1_ = 1.0 - c;
      b2_ = (1.0 - c) / 2.0;
      break;
    case Kind::HighPass:
      b0_ = (1.0 + c) / 2.0;
      b1_ = -(1.0 + c);
      b2_ = (1.0 + c) / 2.0;
      break;
    case Kind::BandPass:  // constant 0 dB peak gain
      b0_ = alpha;
      b1_ = 0.0;
      b2_ = -alpha;
      break;
  }
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0 * c / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Biquad::process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must move first, or both history slots would hold the newest sample.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// The share of the remaining distance covered per sample: about 0.13 at 1000 Hz.
OnePole::OnePole(double hz) : a_(1.0 - std::exp(-2.0 * kPi * hz / kSampleRate)) {}

double OnePole::process(double x) {
  y_ += a_ * (x - y_);
  return y_;
}

}  // namespace tivlo::synth
