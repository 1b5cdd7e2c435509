// Voices of the game's little chip band, and the drums made of noise and swept sines. Each
// note is rendered on its own from its own start, with no state shared between notes: a note
// sounds the same wherever it falls, which is what lets a music loop wrap without a seam.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dsp.h"

namespace tivlo::synth {

struct Instrument {
  Wave wave = Wave::Pulse;
  double duty = 0.5;
  double pwmDepth = 0.0;  // duty swing of a pulse, +/- around `duty`
  double pwmRate = 0.0;   // Hz
  Envelope env;
  double gain = 1.0;
  double vibratoDepth = 0.0;   // semitones
  double vibratoRate = 5.5;    // Hz
  double vibratoDelay = 0.15;  // seconds before the vibrato fades in
  double slide = 0.0;          // semitones the note starts away from its pitch
  double slideTime = 0.03;     // seconds to settle on the pitch
  double lowpassHz = 0.0;      // 0: unfiltered
  int echoes = 0;              // repeats of the note, each `echoGain` times the one before
  double echoDelay = 0.0;      // seconds
  double echoGain = 0.0;
};

// Renders one note of `gate` seconds (plus the envelope's release) at frame `start`.
void playNote(Buffer& out, std::size_t start, double gate, double midi, double velocity,
              const Instrument& ins);

// Drums. `seed` picks the noise, so two hits with the same seed are identical.
void kick(Buffer& out, std::size_t start, double velocity);
void snare(Buffer& out, std::size_t start, double velocity, std::uint32_t seed);
void hat(Buffer& out, std::size_t start, double velocity, bool open, std::uint32_t seed);

}  // namespace tivlo::synth
