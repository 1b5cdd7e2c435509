/*
 * Turns written scores into sound: text is split into tokens or single steps, and each note or hit
 * goes to playNote or a drum with its start frame. placeMelody reads pitches directly, while
 * placeChordPattern repeats one bar of tones and asks the Progression which chord sounds at each.
 * Positions are worked out in bars and rounded to a frame only by Tempo::frameAt, so rounding
 * errors do not build up from note to note. Malformed text throws ScoreError, and notes placed
 * before the throw stay in the buffer.
 */
#include "score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tivlo::synth {

namespace {

// The tokens are views into `text`, which must outlive them. Runs of separators yield no empty
// token.
std::vector<std::string_view> tokensOf(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|') ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string stepsOf(std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    if (c != ' ' && c != '|' && c != '\n') out.push_back(c);
  }
  return out;
}

int pitchClass(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

Chord parseChord(std::string_view name) {
  Chord c;
  if (name.empty() || pitchClass(name[0]) < 0) throw ScoreError("bad chord: " + std::string(name));
  c.root = pitchClass(name[0]);
  std::size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    // A flat adds 11 rather than taking 1 away, so the root stays within 0 to 11: Cb gives (0 +
    // 11) % 12 = 11.
    c.root = (c.root + (name[i] == '#' ? 1 : 11)) % 12;
    ++i;
  }
  if (i < name.size() && name[i] == 'm') {
    c.minor = true;
    ++i;
  }
  if (i < name.size() && name[i] == '7') {
    c.seventh = true;
    ++i;
  }
  if (i != name.size()) throw ScoreError("bad chord: " + std::string(name));
  return c;
}

// A run of steps from one note token: its start step and its length in steps.
struct Span {
  int step = 0;
  int length = 1;
  std::string_view token;
};

// Rests advance the step too, so "C5 . - . D5" gives C5 at step 0 for 2 steps and D5 at step 4 for
// 1. A "." after a rest or at the very start has nothing to lengthen and stays silent.
std::vector<Span> spansOf(const std::vector<std::string_view>& tokens) {
  std::vector<Span> out;
  bool holding = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view t = tokens[i];
    if (t == ".") {
      if (holding) ++out.back().length;
      continue;
    }
    holding = !(t == "-" || t == "_");
    if (holding) out.push_back({static_cast<int>(i), 1, t});
  }
  return out;
}

}  // namespace

std::size_t Tempo::frameAt(double bars) const {
  return static_cast<std::size_t>(std::llround(bars * barSeconds() * kSampleRate));
}

int parseNote(std::string_view name) {
  if (name.size() < 2 || pitchClass(name[0]) < 0)
    throw ScoreError("bad note: " + std::string(name));
  // Left unwrapped so an accidental can cross the octave: B#4 comes to 12 * 5 + 12 = 72, the same
  // as C5, and Cb4 to 59, the same as B3.
  int pc = pitchClass(name[0]);
  std::size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') {
    pc += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
    throw ScoreError("bad note: " + std::string(name));
  }
  return 12 * (name[i] - '0' + 1) + pc;
}

int Chord::tone(int index, int base) const {
  static constexpr int kMajor[] = {0, 4, 7, 12};
  static constexpr int kMinor[] = {0, 3, 7, 12};
  int octave = 0;
  while (index > 3) {
    index -= 4;
    ++octave;
  }
  while (index < 0) {
    index += 4;
    --octave;
  }
  int interval = minor ? kMinor[index] : kMajor[index];
  if (index == 3 && seventh) interval = 10;
  // The root goes to the first note of its class at or above `base`; adding 12 before the second %
  // brings a negative remainder into range. With base 55 and C, -55 % 12 is -7, which becomes 5,
  // so the root is 60.
  const int rootNote = base + ((root - base) % 12 + 12) % 12;
  return rootNote + interval + 12 * octave;
}

Progression::Progression(std::string_view bars) {
  for (std::string_view token : tokensOf(bars)) {
    std::vector<Chord> bar;
    std::size_t from = 0;
    // With `<=`, a trailing comma yields one more, empty name, which parseChord refuses. "F,G"
    // ends with `from` at 4, past its size of 3.
    while (from <= token.size()) {
      std::size_t comma = token.find(',', from);
      if (comma == std::string_view::npos) comma = token.size();
      bar.push_back(parseChord(token.substr(from, comma - from)));
      from = comma + 1;
    }
    bars_.push_back(std::move(bar));
  }
  if (bars_.empty()) throw ScoreError("empty progression");
}

const Chord& Progression::at(double bar) const {
  const double whole = std::floor(bar);
  const auto n = static_cast<long>(bars_.size());
  // A C++ remainder keeps the sign of the dividend, so n is added to wrap negative positions too:
  // bar -1 of 16 reads index 15.
  const auto index = static_cast<std::size_t>(((static_cast<long>(whole) % n) + n) % n);
  const std::vector<Chord>& chords = bars_[index];
  const auto part = static_cast<std::size_t>((bar - whole) * static_cast<double>(chords.size()));
  return chords[std::min(part, chords.size() - 1)];
}

void placeMelody(Buffer& out, const Tempo& tempo, int stepsPerBar, std::string_view tokens,
                 const Instrument& ins, double legato, int transpose) {
  const double stepSeconds = tempo.barSeconds() / stepsPerBar;
  for (const Span& s : spansOf(tokensOf(tokens))) {
    const double bar = static_cast<double>(s.step) / stepsPerBar;
    // At 120 beats a minute, 4 beats a bar and 8 steps a bar, a step is 0.25 s, so a 2-step note
    // at legato 0.9 has a gate of 0.45 s.
    playNote(out, tempo.frameAt(bar), s.length * stepSeconds * legato,
             parseNote(s.token) + transpose, 1.0, ins);
  }
}

void placeChordPattern(Buffer& out, const Tempo& tempo, const Progression& chords, int stepsPerBar,
                       std::string_view barPattern, int base, const Instrument& ins,
                       double legato) {
  const std::vector<Span> spans = spansOf(tokensOf(barPattern));
  const double stepSeconds = tempo.barSeconds() / stepsPerBar;
  for (int bar = 0; bar < chords.bars(); ++bar) {
    for (const Span& s : spans) {
      const double at = bar + static_cast<double>(s.step) / stepsPerBar;
      std::string_view t = s.token;
      int shift = 0;
      while (!t.empty() && (t.back() == '+' || t.back() == '-')) {
        shift += t.back() == '+' ? 12 : -12;
        t.remove_suffix(1);
      }
      int index = 0;
      if (t == "R")
        index = 0;
      else if (t == "3")
        index = 1;
      else if (t == "5")
        index = 2;
      else if (t == "7")
        index = 3;
      else if (t == "8")
        index = 4;
      else
        throw ScoreError("bad chord tone: " + std::string(s.token));
      // Looked up once, at the note's start: a note held past the change in a split bar keeps the
      // first chord's tone.
      const Chord& chord = chords.at(at);
      const int note = (index == 4 ? chord.tone(0, base) + 12 : chord.tone(index, base)) + shift;
      playNote(out, tempo.frameAt(at), s.length * stepSeconds * legato, note, 1.0, ins);
    }
  }
}

void placeDrums(Buffer& out, const Tempo& tempo, int bars, int stepsPerBar, Drum drum,
                std::string_view pattern, double velocity, std::uint32_t seed) {
  const std::string steps = stepsOf(pattern);
  if (steps.empty()) throw ScoreError("empty drum pattern");
  const int total = bars * stepsPerBar;
  for (int i = 0; i < total; ++i) {
    // The pattern wraps on its own length, not the bar's: 24 characters at 16 steps a bar come
    // round every bar and a half.
    const char c = steps[static_cast<std::size_t>(i) % steps.size()];
    if (c == '.') continue;
    double v = velocity;
    if (c == 'X')
      v *= 1.25;
    else if (c == 'o')
      v *= drum == Drum::Hat ? 0.9 : 0.5;
    else if (c != 'x')
      throw ScoreError(std::string("bad drum step: ") + c);
    const std::size_t at = tempo.frameAt(static_cast<double>(i) / stepsPerBar);
    // Every hit its own seed, fixed by its place in the loop: the same on every render.
    const std::uint32_t hitSeed = seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u + 1u;
    switch (drum) {
      case Drum::Kick:
        kick(out, at, v);
        break;
      case Drum::Snare:
        snare(out, at, v, hitSeed);
        break;
      case Drum::Hat:
        hat(out, at, v, c == 'o', hitSeed);
        break;
    }
  }
}

}  // namespace tivlo::synth
