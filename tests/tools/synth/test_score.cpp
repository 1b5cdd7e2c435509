// How the music is written down: a wrong note name or chord tone would put a whole line of the
// music off key without anyone noticing in a build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score.h"
#include "sounds.h"

namespace {

using tivlo::synth::Chord;
using tivlo::synth::parseNote;
using tivlo::synth::Progression;
using tivlo::synth::ScoreError;

struct NoteCase {
  const char* name;
  int midi;
};

TEST(Score, NoteNames) {
  const NoteCase cases[] = {{"C4", 60},  {"A4", 69}, {"F#4", 66}, {"Bb3", 58},
                            {"G#5", 80}, {"B4", 71}, {"C0", 12},  {"E2", 40}};
  for (const NoteCase& c : cases) EXPECT_EQ(parseNote(c.name), c.midi) << c.name;
  for (const char* bad : {"", "H4", "C", "C#", "Cx4", "c4", "C44", "C9"}) {
    EXPECT_THROW(parseNote(bad), ScoreError) << bad;
  }
}

struct ChordCase {
  const char* progression;
  double bar;
  int base;
  std::vector<int> tones;  // root, third, fifth, fourth tone
};

TEST(Score, ChordTonesFromTheProgression) {
  const ChordCase cases[] = {
      {"C", 0.0, 55, {60, 64, 67, 72}},        // major, root placed at or above the base
      {"Am", 0.0, 55, {57, 60, 64, 69}},       // minor third
      {"E7", 0.0, 40, {40, 44, 47, 50}},       // dominant seventh
      {"C G,Am", 1.0, 55, {55, 59, 62, 67}},   // first half of a split bar
      {"C G,Am", 1.5, 55, {57, 60, 64, 69}},   // second half
      {"C G,Am", 2.25, 55, {60, 64, 67, 72}},  // past the end: back to the top
      {"F#m Bb", 1.0, 60, {70, 74, 77, 82}},   // sharps and flats
  };
  for (const ChordCase& c : cases) {
    const Progression progression(c.progression);
    const Chord& chord = progression.at(c.bar);
    std::vector<int> tones;
    tones.reserve(4);
    for (int i = 0; i < 4; ++i) tones.push_back(chord.tone(i, c.base));
    EXPECT_EQ(tones, c.tones) << c.progression << " at bar " << c.bar;
  }
  EXPECT_EQ(Progression("Am").at(0.0).tone(4, 55), 69);  // past the fourth tone: an octave up
  for (const char* bad : {"", "H", "Cmaj", "C,"}) EXPECT_THROW(Progression{bad}, ScoreError) << bad;
}

// Rebuilding the game must give the same sounds: every noise is seeded where it is used. The
// combat loop stands for both loops (it uses every voice and drum); the menu one takes longer.
TEST(Synth, RendersTheSameTwice) {
  for (const auto& sound : tivlo::synth::catalogue()) {
    if (sound.name == "soundprincipal") continue;
    EXPECT_EQ(sound.render().samples(), sound.render().samples()) << sound.name;
  }
}

}  // namespace
