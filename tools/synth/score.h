// Writing music down: tempo, chord progressions and step patterns, placed into a buffer.
//
// A melody is one token per step: a note ("C5", "F#4", "Bb3"), "." to hold the note before
// one step longer, or "-" for a rest; "|" between bars is only for the reader. A drum line is
// one character per step: "." nothing, "x" a hit, "X" an accented hit, "o" a soft hit (for the
// hats: an open hat). Patterns shorter than the song repeat.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dsp.h"
#include "instruments.h"

namespace tivlo::synth {

struct ScoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Tempo {
  double bpm = 120.0;
  int beatsPerBar = 4;
  double barSeconds() const { return 60.0 / bpm * beatsPerBar; }
  // Frame of a position counted in bars from the start (fractions allowed).
  std::size_t frameAt(double bars) const;
};

// "C5" -> 72. Throws ScoreError on anything else.
int parseNote(std::string_view name);

struct Chord {
  int root = 0;  // pitch class, 0 = C
  bool minor = false;
  bool seventh = false;
  // Chord tone `index` (0 root, 1 third, 2 fifth, 3 seventh or octave; higher wraps up an
  // octave) with the root placed in the octave starting at `base`.
  int tone(int index, int base) const;
};

// One token a bar ("C", "Am", "E7", "Dm"); "F,G" splits a bar evenly between chords.
class Progression {
 public:
  explicit Progression(std::string_view bars);
  int bars() const { return static_cast<int>(bars_.size()); }
  const Chord& at(double bar) const;  // the chord sounding at that position (wraps)

 private:
  std::vector<std::vector<Chord>> bars_;
};

// A melody from the top of the song, moved by `transpose` semitones.
void placeMelody(Buffer& out, const Tempo& tempo, int stepsPerBar, std::string_view tokens,
                 const Instrument& ins, double legato = 0.9, int transpose = 0);

// A one-bar pattern repeated on every bar, whose tokens are chord tones instead of notes:
// "R" root, "3" third, "5" fifth, "7" seventh (or octave), "8" the octave; a "+" suffix raises
// the tone an octave and "-" lowers it; "." holds and "_" rests.
void placeChordPattern(Buffer& out, const Tempo& tempo, const Progression& chords, int stepsPerBar,
                       std::string_view barPattern, int base, const Instrument& ins,
                       double legato = 0.9);

enum class Drum { Kick, Snare, Hat };

void placeDrums(Buffer& out, const Tempo& tempo, int bars, int stepsPerBar, Drum drum,
                std::string_view pattern, double velocity, std::uint32_t seed);

}  // namespace tivlo::synth
