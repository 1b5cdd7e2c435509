// The small synthesiser kit the game's sounds are made of: oscillators, envelopes, filters,
// seeded noise and a mono sample buffer that can wrap around (for music loops).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tivlo::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractions bend the pitch.
double midiToHz(double note);

// A mono signal. A looped buffer wraps everything written past its end back to its start,
// so a note still ringing when the loop ends rings on at the top of the next pass.
class Buffer {
 public:
  Buffer(std::size_t frames, bool looped) : samples_(frames, 0.0f), looped_(looped) {}

  std::size_t size() const { return samples_.size(); }
  bool looped() const { return looped_; }
  float operator[](std::size_t i) const { return samples_[i]; }
  const std::vector<float>& samples() const { return samples_; }

  // Adds v at frame `at` (wrapped if looped, dropped past the end otherwise).
  void add(std::size_t at, double v);

  double peak() const;
  void scale(double gain);
  // Scales the whole buffer so that its loudest sample is `target` (silence stays silence).
  void normalise(double target);

 private:
  std::vector<float> samples_;
  bool looped_;
};

// Deterministic white noise in [-1, 1): every sound that uses noise seeds its own.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  double next();
  double uniform(double lo, double hi);  // in [lo, hi)

 private:
  std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Pulse, Saw };

// A phase-accumulating oscillator. Pulse and saw are band-limited with polyBLEP, so high
// notes do not alias into a harsh hiss (which also costs bits in the encoder).
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double duty = 0.5) : wave_(wave), duty_(duty) {}
  double next(double hz);  // one sample at this frequency, then advance
  void setDuty(double duty) { duty_ = duty; }

 private:
  Wave wave_;
  double duty_;
  double phase_ = 0.0;
};

// Attack-decay-sustain-release. The decay falls exponentially towards the sustain level
// (time constant `decay`); release ramps from wherever the level is to exactly zero, so a
// note always ends on silence.
struct Envelope {
  double attack = 0.005;  // seconds, linear rise from 0
  double decay = 0.1;     // seconds, time constant of the fall to sustain
  double sustain = 1.0;   // level held while the gate is on
  double release = 0.05;  // seconds, linear fall to 0 after the gate
  double at(double t, double gate) const;
  double length(double gate) const { return gate + release; }
};

// RBJ biquad, direct form I.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double hz, double q);
  void set(Kind kind, double hz, double q);
  double process(double x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass: gentle darkening of bright waves.
class OnePole {
 public:
  explicit OnePole(double hz);
  double process(double x);

 private:
  double a_;
  double y_ = 0.0;
};

// Frames in a span of seconds, rounded to the nearest frame.
std::size_t framesOf(double seconds);

}  // namespace tivlo::synth
