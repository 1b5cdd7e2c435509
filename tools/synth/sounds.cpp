#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "instruments.h"
#include "mastering.h"
#include "score.h"

namespace tivlo::synth {

namespace {

// ---------------------------------------------------------------------------------------
// Effects: short, one-shot, each starting from silence within a millisecond or two and
// fading to exact silence at its end.

// Ramps the last `seconds` of an effect down to zero, so no effect ends on a step.
void fadeTail(Buffer& b, double seconds) {
  const std::size_t n = std::min(b.size(), framesOf(seconds));
  for (std::size_t i = b.size() - n; i < b.size(); ++i) {
    const double keep = static_cast<double>(b.size() - 1 - i) / static_cast<double>(n);
    b.add(i, -b[i] * (1.0 - keep));
  }
}

// Fades the tail and puts a few milliseconds of silence in front. The encoder smears a sharp
// onset slightly backwards in time; the lead-in keeps that smear inside the file, which then
// starts on true silence instead of mid-wave. The level is set later, from the table.
Buffer finishEffect(Buffer& b, double fade) {
  fadeTail(b, fade);
  constexpr std::size_t kLeadIn = 128;
  Buffer out(b.size() + kLeadIn, false);
  for (std::size_t i = 0; i < b.size(); ++i) out.add(kLeadIn + i, b[i]);
  return out;
}

double seconds(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// A struck bar or bell: a few sine partials, each with its own decay.
struct Partial {
  double ratio;
  double gain;
  double decay;
};

void strike(Buffer& out, std::size_t start, double hz, double gain, double length,
            std::initializer_list<Partial> partials) {
  const std::size_t frames = framesOf(length);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = seconds(i);
    const double attack = std::min(1.0, t / 0.002);
    const double tail = 1.0 - static_cast<double>(i) / static_cast<double>(frames);
    double v = 0.0;
    for (const Partial& p : partials) {
      v += p.gain * std::exp(-t / p.decay) * std::sin(2.0 * kPi * hz * p.ratio * t);
    }
    out.add(start + i, gain * attack * tail * v);
  }
}

Buffer renderClickButton() {
  // A round "pop": a sine that drops in pitch, with a short knock on top.
  Buffer b(framesOf(0.09), false);
  Noise noise(11);
  Biquad knock(Biquad::Kind::BandPass, 3200.0, 1.2);
  double p1 = 0.0, p2 = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = seconds(i);
    const double hz = 620.0 + 300.0 * std::exp(-t / 0.012);
    p1 += hz / kSampleRate;
    p2 += 2.4 * hz / kSampleRate;
    const double attack = std::min(1.0, t / 0.001);
    const double v = std::sin(2.0 * kPi * p1) * std::exp(-t / 0.02) +
                     0.3 * std::sin(2.0 * kPi * p2) * std::exp(-t / 0.007) +
                     0.5 * knock.process(noise.next()) * std::exp(-t / 0.003);
    b.add(i, attack * v);
  }
  return finishEffect(b, 0.02);
}

Buffer renderClickLettre() {
  // A wooden tile tapped: the bright partials of a small marimba bar.
  Buffer b(framesOf(0.1), false);
  strike(b, 0, 1318.5, 1.0, 0.1, {{1.0, 1.0, 0.028}, {3.93, 0.35, 0.008}, {9.2, 0.12, 0.003}});
  Noise noise(23);
  Biquad tick(Biquad::Kind::HighPass, 5000.0, 0.7);
  for (std::size_t i = 0; i < framesOf(0.006); ++i) {
    const double t = seconds(i);
    b.add(i, 0.25 * std::min(1.0, t / 0.0005) * std::exp(-t / 0.0015) * tick.process(noise.next()));
  }
  return finishEffect(b, 0.02);
}

Buffer renderBonMot() {
  // A rising chime, E6 A6 B6 E7, with a chip sparkle under each note. The notes are chosen to
  // sit well on every chord of both musics: E, A and B are chord or colour tones of C, Am, F,
  // G and Dm, and of the fight's E and E7 (where a G natural would rub against their G sharp).
  Buffer b(framesOf(1.1), false);
  const double notes[] = {88, 93, 95, 100};
  Instrument sparkle;
  sparkle.wave = Wave::Pulse;
  sparkle.duty = 0.125;
  sparkle.env = {0.002, 0.05, 0.0, 0.03};
  sparkle.gain = 0.18;
  sparkle.lowpassHz = 6000.0;
  for (int k = 0; k < 4; ++k) {
    const std::size_t at = framesOf(0.07 * k);
    const double last = k == 3 ? 1.0 : 0.0;
    strike(
        b, at, midiToHz(notes[k]), 0.8 + 0.2 * last, 1.1 - 0.07 * k,
        {{1.0, 1.0, 0.22 + 0.2 * last}, {2.0, 0.35, 0.1}, {3.01, 0.12, 0.05}, {4.2, 0.06, 0.02}});
    playNote(b, at, 0.06, notes[k] - 12, 1.0, sparkle);
  }
  return finishEffect(b, 0.15);
}

Buffer renderRefus() {
  // A word refused: two soft, falling notes, low and round, a gentle "no" rather than a buzz.
  Buffer b(framesOf(0.28), false);
  struct Note {
    double at, hz, decay;
  };
  const Note notes[] = {{0.0, midiToHz(67), 0.045}, {0.09, midiToHz(62), 0.07}};  // G4, D4
  for (const Note& n : notes) {
    Biquad soften(Biquad::Kind::LowPass, 1400.0, 0.7);
    double phase = 0.0;
    for (std::size_t i = framesOf(n.at); i < b.size(); ++i) {
      const double t = seconds(i) - n.at;
      phase += n.hz / kSampleRate;
      const double attack = std::min(1.0, t / 0.006);
      const double v = std::sin(2.0 * kPi * phase) + 0.25 * std::sin(4.0 * kPi * phase);
      b.add(i, soften.process(attack * std::exp(-t / n.decay) * v));
    }
  }
  return finishEffect(b, 0.05);
}

Buffer renderMelanger() {
  // A riffle of cards: quick flicks of filtered noise, then the deck tapped square.
  Buffer b(framesOf(0.56), false);
  Noise pick(5);
  const int flicks = 16;
  double at = 0.0;
  for (int k = 0; k < flicks; ++k) {
    Noise noise(100u + static_cast<std::uint32_t>(k));
    Biquad paper(Biquad::Kind::BandPass, pick.uniform(2200.0, 4200.0), 1.4);
    const double swell = std::sqrt(std::sin(kPi * (k + 0.5) / flicks));
    const double gain = swell * pick.uniform(0.7, 1.0);
    const std::size_t start = framesOf(at);
    for (std::size_t i = 0; i < framesOf(0.03); ++i) {
      const double t = seconds(i);
      const double env = std::min(1.0, t / 0.0004) * std::exp(-t / 0.005);
      b.add(start + i, gain * env * paper.process(noise.next()));
    }
    at += 0.026 + pick.uniform(-0.005, 0.005);
  }
  // The deck squared up.
  Noise thump(77);
  Biquad low(Biquad::Kind::LowPass, 700.0, 0.7);
  const std::size_t start = framesOf(at + 0.03);
  const std::size_t thumpFrames = framesOf(0.08);
  for (std::size_t i = 0; i < thumpFrames; ++i) {
    const double t = seconds(i);
    const double tail = 1.0 - static_cast<double>(i) / static_cast<double>(thumpFrames);
    const double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.018) * tail;
    b.add(start + i,
          0.9 * env * (low.process(thump.next()) + 0.4 * std::sin(2.0 * kPi * 190.0 * t)));
  }
  return finishEffect(b, 0.04);
}

Buffer renderCoupChap1() {
  // The hero's blow lands: a whack of noise, a falling thump and a chip zap.
  Buffer b(framesOf(0.45), false);
  Noise noise(31);
  Biquad crack(Biquad::Kind::LowPass, 4000.0, 0.8);
  Oscillator zap(Wave::Pulse, 0.5);
  OnePole zapTone(3000.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = seconds(i);
    const double attack = std::min(1.0, t / 0.0008);
    phase += (60.0 + 170.0 * std::exp(-t / 0.03)) / kSampleRate;
    const double thump = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.09);
    const double whack = crack.process(noise.next()) * std::exp(-t / 0.04);
    const double zapHz = 165.0 + 495.0 * std::exp(-t / 0.03);
    const double chip = zapTone.process(zap.next(zapHz)) * std::exp(-t / 0.05);
    b.add(i, attack * (0.9 * thump + 0.7 * whack + 0.3 * chip));
  }
  return finishEffect(b, 0.05);
}

Buffer renderCoupSutTivlo() {
  // The hero is struck: a low thud, then a cartoon "ow" that sags in pitch.
  Buffer b(framesOf(0.58), false);
  Noise noise(47);
  Biquad dull(Biquad::Kind::LowPass, 450.0, 0.7);
  double phase = 0.0;
  for (std::size_t i = 0; i < framesOf(0.4); ++i) {
    const double t = seconds(i);
    const double attack = std::min(1.0, t / 0.001);
    phase += (42.0 + 100.0 * std::exp(-t / 0.04)) / kSampleRate;
    const double thud = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.12);
    const double body = dull.process(noise.next()) * std::exp(-t / 0.05);
    const double tail = 1.0 - seconds(i) / 0.4;
    b.add(i, attack * tail * (thud + 1.2 * body));
  }
  // The voice: a saw through two vowel formants gliding from "o" to "u".
  Oscillator voice(Wave::Saw);
  Biquad f1(Biquad::Kind::BandPass, 650.0, 4.0);
  Biquad f2(Biquad::Kind::BandPass, 1100.0, 5.0);
  const std::size_t start = framesOf(0.035);
  const double length = 0.5;
  Envelope env{0.015, 0.3, 0.55, 0.14};
  for (std::size_t i = 0; i < framesOf(env.length(length - env.release)); ++i) {
    const double t = seconds(i);
    const double glide = t < 0.04 ? t / 0.04 : std::exp(-(t - 0.04) / 0.18);
    const double hz = 300.0 + 290.0 * glide * (1.0 + 0.02 * std::sin(2.0 * kPi * 7.0 * t));
    const double u = std::min(1.0, t / length);
    f1.set(Biquad::Kind::BandPass, 650.0 - 250.0 * u, 4.0);
    f2.set(Biquad::Kind::BandPass, 1100.0 - 300.0 * u, 5.0);
    const double s = voice.next(hz);
    b.add(start + i, 0.6 * env.at(t, length - env.release) * (f1.process(s) + 0.6 * f2.process(s)));
  }
  return finishEffect(b, 0.05);
}

// ---------------------------------------------------------------------------------------
// Music: loops of a whole number of bars. Every note is rendered on its own into a buffer
// that wraps, so the tails of the last bar (and the echoes) ring on into the first: the end
// of the loop runs into its start exactly as one bar runs into the next.

std::string repeatBars(const std::string& bar, int times, const std::string& last = "") {
  std::string out;
  for (int i = 0; i < times; ++i) out += bar;
  return out + last;
}

// Mixes a layer into the loop with a level for each bar (wrapping round the loop, so the
// levels join up at the seam too). The level glides from one bar's to the next over the last
// eighth of the bar, along a smooth curve, so a section that drops or swells never steps.
void mixLayer(Buffer& out, const Buffer& layer, const Tempo& tempo,
              const std::vector<double>& levels) {
  const double barFrames = tempo.barSeconds() * kSampleRate;
  const std::size_t n = levels.size();
  for (std::size_t i = 0; i < layer.size(); ++i) {
    const double at = static_cast<double>(i) / barFrames;
    const auto bar = static_cast<std::size_t>(at);
    const double into = at - static_cast<double>(bar);
    const double here = levels[bar % n];
    const double next = levels[(bar + 1) % n];
    double level = here;
    if (into > 0.875) {
      const double t = (into - 0.875) / 0.125;
      level = here + (next - here) * t * t * (3.0 - 2.0 * t);
    }
    out.add(i, level * layer[i]);
  }
}

Buffer renderPrincipal() {
  // Menu: C major, 120 beats a minute, sixteen bars (32 s): a bouncy theme, then a second
  // half that climbs and turns on G to come home to the top. The second half opens quiet
  // (bars 9 to 12: everything falls back but the pad, which comes forward) and ends full, with a
  // high bell line over the arpeggios, so the loop has a valley and a peak.
  const Tempo tempo{120.0, 4};
  const int bars = 16;
  Buffer b(tempo.frameAt(bars), true);
  const Progression chords("C G Am F C G F,G C Am F C G Am F Dm G");

  Instrument lead;
  lead.wave = Wave::Pulse;
  lead.duty = 0.25;
  lead.pwmDepth = 0.08;
  lead.pwmRate = 0.7;
  lead.env = {0.006, 0.25, 0.65, 0.06};
  lead.gain = 0.30;
  lead.vibratoDepth = 0.12;
  lead.lowpassHz = 6000.0;
  lead.echoes = 2;
  lead.echoDelay = 0.375;  // a dotted eighth
  lead.echoGain = 0.3;
  Buffer leads(b.size(), true);
  placeMelody(leads, tempo, 8,
              "C5 . G4 . C5 E5 G5 . | B4 . G4 . B4 D5 G5 . | A5 . G5 E5 . C5 E5 . |"
              "F5 . E5 F5 A5 . G5 . | E5 . C5 . E5 G5 C6 . | B5 . A5 G5 . D5 G5 . |"
              "A5 . G5 F5 D5 . B4 . | C5 . . . - G4 C5 D5 |"
              "E5 . A5 . B5 C6 B5 A5 | C6 . A5 . F5 . A5 . | G5 . E5 . C5 D5 E5 G5 |"
              "D5 . . . G4 . B4 D5 | E5 . A5 . B5 C6 D6 . | C6 . A5 . F5 G5 A5 . |"
              "F5 . A5 . D6 . C6 A5 | G5 . . . D5 . B4 . |",
              lead, 0.88);
  mixLayer(b, leads, tempo, {1, 1, 1, 1, 1, 1, 1, 1, 0.6, 0.6, 0.65, 0.8, 1, 1, 1, 1});

  Instrument arp;
  arp.wave = Wave::Pulse;
  arp.duty = 0.125;
  arp.env = {0.003, 0.09, 0.0, 0.03};
  arp.gain = 0.16;
  arp.lowpassHz = 4500.0;
  Buffer arps(b.size(), true);
  placeChordPattern(arps, tempo, chords, 8, "R 3 5 8 5 3 5 3", 55, arp, 0.8);
  mixLayer(b, arps, tempo, {1, 1, 1, 1, 1, 1, 1, 1, 0.45, 0.45, 0.55, 0.75, 1, 1, 1, 1});

  // The pad: soft under the theme, forward in the quiet bars.
  Instrument pad;
  pad.wave = Wave::Saw;
  pad.env = {0.08, 0.5, 0.6, 0.25};
  pad.gain = 0.05;
  pad.lowpassHz = 1100.0;
  Buffer pads(b.size(), true);
  for (const char* tone : {"R", "3", "5"}) {
    placeChordPattern(pads, tempo, chords, 1, tone, 55, pad, 0.85);
  }
  mixLayer(b, pads, tempo, {1, 1, 1, 1, 1, 1, 1, 1, 2.2, 2.2, 2.2, 1.6, 1, 1, 1, 1});

  // The second layer of the last four bars: a bell on the chord's top notes.
  Instrument bell;
  bell.wave = Wave::Triangle;
  bell.env = {0.003, 0.25, 0.0, 0.1};
  bell.gain = 0.16;
  bell.echoes = 1;
  bell.echoDelay = 0.375;
  bell.echoGain = 0.35;
  Buffer bells(b.size(), true);
  placeChordPattern(bells, tempo, chords, 4, "8+ 5+ 3+ 5+", 55, bell, 0.9);
  mixLayer(b, bells, tempo, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1});

  Instrument bass;
  bass.wave = Wave::Triangle;
  bass.env = {0.004, 0.3, 0.7, 0.04};
  bass.gain = 0.5;
  Buffer basses(b.size(), true);
  placeChordPattern(basses, tempo, chords, 8, "R . 5 . 8 . 5 .", 41, bass, 0.85);
  mixLayer(b, basses, tempo, {1, 1, 1, 1, 1, 1, 1, 1, 0.35, 0.35, 0.5, 0.8, 1, 1, 1, 1});

  // Drums, a bar a line of sixteen steps: the theme, the quiet bars (a kick on the one, soft
  // hats), a bar coming back in, the full close.
  const std::string kick = "x.......x.x.....";
  const std::string snare = "....x.......x...";
  const std::string hats = "x.x.x.x.x.x.x.o.";
  const std::string none = "................";
  placeDrums(b, tempo, bars, 16, Drum::Kick,
             repeatBars(kick, 8) + repeatBars("x...............", 3) + kick + repeatBars(kick, 4),
             0.55, 1);
  placeDrums(b, tempo, bars, 16, Drum::Snare,
             repeatBars(snare, 7, "....x.......x.xx") + repeatBars(none, 3) + "........x.x.xxxx" +
                 repeatBars(snare, 3, "....x.......x.xx"),
             0.3, 2);
  placeDrums(b, tempo, bars, 16, Drum::Hat,
             repeatBars(hats, 8) + repeatBars("o.......o.......", 2) + repeatBars(hats, 6), 0.12,
             3);

  return b;
}

Buffer renderCombat() {
  // Combat: A minor, 150 beats a minute, sixteen bars (25.6 s): a riff that keeps pushing,
  // sixteenth arpeggios and an octave-bouncing bass; the last bar hangs on E to pull back
  // into the top. Bars 9 and 10 drop (no kick or snare, the bass far back, the lead and the
  // arpeggios lower), bars 11 and 12 build back with a snare roll, and the last four add
  // a second layer, a low pad, so the loop breathes instead of running flat.
  const Tempo tempo{150.0, 4};
  const int bars = 16;
  Buffer b(tempo.frameAt(bars), true);
  const Progression chords("Am F G E Am F G E Dm Am F E Dm Am F,G E7");

  Instrument lead;
  lead.wave = Wave::Pulse;
  lead.duty = 0.25;
  lead.pwmDepth = 0.1;
  lead.pwmRate = 1.1;
  lead.env = {0.004, 0.18, 0.6, 0.05};
  lead.gain = 0.32;
  lead.vibratoDepth = 0.15;
  lead.vibratoRate = 6.0;
  lead.vibratoDelay = 0.12;
  lead.lowpassHz = 5500.0;
  lead.echoes = 1;
  lead.echoDelay = 0.3;  // a dotted eighth
  lead.echoGain = 0.28;
  Buffer leads(b.size(), true);
  placeMelody(leads, tempo, 8,
              "A5 . . E5 A5 . C6 B5 | A5 . . F5 A5 . C6 D6 | B5 . . G5 B5 . D6 C6 |"
              "B5 . G#5 . E5 . B4 . | A5 . . E5 A5 . C6 B5 | A5 . . F5 A5 . C6 D6 |"
              "E6 . D6 . C6 . B5 . | B5 . . . G#5 . B5 . |"
              "D5 F5 A5 . D6 . A5 . | C6 . B5 A5 E5 . A5 . | F5 A5 C6 . F6 . E6 D6 |"
              "E6 . B5 . G#5 . E5 . | D5 F5 A5 . D6 . E6 F6 | E6 . C6 . A5 . E5 . |"
              "F5 . A5 . G5 . B5 . | G#5 . B5 . E6 . . . |",
              lead, 0.85, -12);
  mixLayer(b, leads, tempo, {1, 1, 1, 1, 1, 1, 1, 1, 0.6, 0.6, 0.8, 0.9, 1, 1, 1, 1});

  Instrument arp;
  arp.wave = Wave::Pulse;
  arp.duty = 0.125;
  arp.env = {0.002, 0.06, 0.0, 0.025};
  arp.gain = 0.14;
  arp.lowpassHz = 5000.0;
  Buffer arps(b.size(), true);
  placeChordPattern(arps, tempo, chords, 16, "R 3 5 8 R 3 5 8 R 3 5 8 5 3 5 8", 57, arp, 0.7);
  mixLayer(b, arps, tempo, {1, 1, 1, 1, 1, 1, 1, 1, 0.4, 0.45, 0.7, 0.9, 1, 1, 1, 1});

  Instrument bass;
  bass.wave = Wave::Saw;
  bass.env = {0.003, 0.12, 0.6, 0.03};
  bass.gain = 0.32;
  bass.lowpassHz = 900.0;
  Buffer basses(b.size(), true);
  placeChordPattern(basses, tempo, chords, 8, "R R+ R R+ R R+ R R+", 40, bass, 0.8);
  mixLayer(b, basses, tempo, {1, 1, 1, 1, 1, 1, 1, 1, 0.2, 0.3, 0.6, 0.9, 1, 1, 1, 1});

  Instrument pad;
  pad.wave = Wave::Saw;
  pad.env = {0.06, 0.4, 0.7, 0.2};
  pad.gain = 0.06;
  pad.lowpassHz = 1400.0;
  Buffer pads(b.size(), true);
  for (const char* tone : {"R", "3", "5"}) {
    placeChordPattern(pads, tempo, chords, 2, tone, 52, pad, 0.9);
  }
  mixLayer(b, pads, tempo, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1});

  const std::string kick = "x.....x.x.....x.";
  const std::string snare = "....x.......x...";
  const std::string hats = "x.X.x.X.x.X.x.Xx";
  const std::string none = "................";
  placeDrums(b, tempo, bars, 16, Drum::Kick,
             repeatBars(kick, 8) + repeatBars(none, 2) + repeatBars("x.......x.......", 2) +
                 repeatBars(kick, 4),
             0.6, 11);
  placeDrums(b, tempo, bars, 16, Drum::Snare,
             repeatBars(snare, 7, "....x...x.x.xxxx") + repeatBars(none, 2) + snare +
                 "x...x...x.x.xxxx" + repeatBars(snare, 3, "....x...x.x.xxxx"),
             0.32, 12);
  placeDrums(b, tempo, bars, 16, Drum::Hat,
             repeatBars(hats, 8) + repeatBars("x...x...x...x...", 2) + repeatBars(hats, 6), 0.11,
             13);

  return b;
}

}  // namespace

const std::vector<GameSound>& catalogue() {
  static const std::vector<GameSound> sounds = {
      // Taps and buttons a little above the music, so every press is heard over it; the
      // chime and the blows stand out further; a refused word's two notes stay soft, at the
      // music's own loudness.
      {"clickbutton", renderClickButton, 0.3f, Role::Effect, 1.5},
      {"clicklettre", renderClickLettre, 0.3f, Role::Effect, 1.5},
      {"bonmot", renderBonMot, 0.3f, Role::Effect, 3.5},
      {"soundmelanger", renderMelanger, 0.3f, Role::Effect, 1.5},
      {"soundcoupchap1", renderCoupChap1, 0.3f, Role::Effect, 3.5},
      {"soundcoupsuttivlo", renderCoupSutTivlo, 0.3f, Role::Effect, 3.5},
      {"soundrefus", renderRefus, 0.3f, Role::Effect, 0.0},
      {"soundprincipal", renderPrincipal, 0.0f, Role::Music, 0.0},
      {"soundcombat", renderCombat, 0.0f, Role::Music, 0.0},
  };
  return sounds;
}

Buffer renderAtLevel(const GameSound& sound) {
  Buffer b = sound.render();
  // The encoder lifts a peak by up to about 8 % (the most at the music's low quality): the
  // sound is limited that far under its ceiling, so the file as played stays under it.
  constexpr double kEncoderAllowance = 0.9;
  masterTo(b, sound.lufs(), sound.ceiling() * kEncoderAllowance);
  return b;
}

}  // namespace tivlo::synth
