/*
 * Renders notes and drum hits by adding them to a buffer from a given start frame, leaving what is
 * already there in place. Notes are built from an Instrument's settings, with echoes as further
 * quieter renderings; the drums use fixed recipes of sines and filtered noise. Each call builds
 * its own oscillators, filters and noise, so hits share nothing but the buffer, and the same
 * arguments add the same samples.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace tivlo::synth {

namespace {

// Renders the gate plus the envelope's release, so the sound can fade out after the note is let
// go.
void renderVoice(Buffer& out, std::size_t start, double gate, double midi, double gain,
                 const Instrument& ins) {
  Oscillator osc(ins.wave, ins.duty);
  // With the filter off, 1.0 is only a placeholder and process is not called.
  OnePole lowpass(ins.lowpassHz > 0.0 ? ins.lowpassHz : 1.0);
  const std::size_t frames = framesOf(ins.env.length(gate));
  const double baseHz = midiToHz(midi);
  double hz = baseHz;
  // Pitch and duty move slowly: work them out every kControl frames, not every frame.
  constexpr std::size_t kControl = 16;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Frame 0 passes this test, so pitch and duty are set before the first sample. Later updates
    // come about every 0.36 ms.
    if (i % kControl == 0) {
      double bend = 0.0;
      // Bends are in semitones and the slide dies away towards the note: a slide of -12 starts an
      // octave low, at half the base frequency. slideTime must not be zero when a slide is set.
      if (ins.slide != 0.0) bend += ins.slide * std::exp(-t / ins.slideTime);
      if (ins.vibratoDepth > 0.0 && t > ins.vibratoDelay) {
        // Vibrato grows to full depth over 0.2 s once its delay has passed, so the pitch does not
        // lurch.
        const double fadeIn = std::min(1.0, (t - ins.vibratoDelay) / 0.2);
        bend += ins.vibratoDepth * fadeIn * std::sin(2.0 * kPi * ins.vibratoRate * t);
      }
      hz = bend == 0.0 ? baseHz : baseHz * std::exp2(bend / 12.0);
      if (ins.pwmDepth > 0.0) {
        osc.setDuty(ins.duty + ins.pwmDepth * std::sin(2.0 * kPi * ins.pwmRate * t));
      }
    }
    double v = osc.next(hz);
    if (ins.lowpassHz > 0.0) v = lowpass.process(v);
    out.add(start + i, v * gain * ins.env.at(t, gate));
  }
}

}  // namespace

void playNote(Buffer& out, std::size_t start, double gate, double midi, double velocity,
              const Instrument& ins) {
  double gain = ins.gain * velocity;
  // Pass 0 is the note itself. With two echoes and an echoGain of 0.5, the three passes play at 1,
  // 0.5 and 0.25 of the gain, each echoDelay after the one before.
  for (int e = 0; e <= ins.echoes; ++e) {
    renderVoice(out, start + framesOf(ins.echoDelay * e), gate, midi, gain, ins);
    gain *= ins.echoGain;
  }
}

void kick(Buffer& out, std::size_t start, double velocity) {
  // A sine whose pitch falls fast from a knock to a low boom.
  const std::size_t frames = framesOf(0.30);
  double phase = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = 48.0 + 110.0 * std::exp(-t / 0.03);
    // Phase is summed frame by frame because the pitch moves from 158 towards 48 Hz; multiplying
    // the current frequency by t would distort the sweep.
    phase += hz / kSampleRate;
    const double attack = std::min(1.0, t / 0.0015);
    // After 0.30 s the exponential still stands near 4%, so this straight ramp takes it down to
    // almost zero and avoids a click at the cut.
    const double tail = 1.0 - static_cast<double>(i) / static_cast<double>(frames);
    const double env = attack * std::exp(-t / 0.09) * tail;
    out.add(start + i, velocity * env * std::sin(2.0 * kPi * phase));
  }
}

void snare(Buffer& out, std::size_t start, double velocity, std::uint32_t seed) {
  // Noise for the wires, a short tone for the drum's body.
  Noise noise(seed);
  Biquad wires(Biquad::Kind::HighPass, 1200.0, 0.7);
  // Together the two filters keep roughly 1200 to 7500 Hz of the noise.
  Biquad soften(Biquad::Kind::LowPass, 7500.0, 0.7);
  const std::size_t frames = framesOf(0.22);
  double phase = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = std::min(1.0, t / 0.001);
    const double tail = 1.0 - static_cast<double>(i) / static_cast<double>(frames);
    phase += (180.0 + 40.0 * std::exp(-t / 0.01)) / kSampleRate;
    const double body = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.035);
    // The noise fades more slowly than the body, 0.06 s against 0.035 s, so the hit ends mostly as
    // hiss.
    const double hiss = soften.process(wires.process(noise.next())) * std::exp(-t / 0.06);
    out.add(start + i, velocity * attack * tail * (0.55 * body + 0.8 * hiss));
  }
}

void hat(Buffer& out, std::size_t start, double velocity, bool open, std::uint32_t seed) {
  Noise noise(seed);
  Biquad bright(Biquad::Kind::HighPass, 7000.0, 0.8);
  // An open hat rings about four times as long as a closed one, and the frame count below grows
  // with it so that the ring is not cut short.
  const double decay = open ? 0.09 : 0.022;
  const std::size_t frames = framesOf(open ? 0.3 : 0.08);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = std::min(1.0, t / 0.0008);
    const double tail = 1.0 - static_cast<double>(i) / static_cast<double>(frames);
    out.add(start + i,
            velocity * attack * tail * std::exp(-t / decay) * bright.process(noise.next()));
  }
}

}  // namespace tivlo::synth
