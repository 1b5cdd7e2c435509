// The synthesiser's recipes are the game's sound table: one recipe for each sound the game
// plays, none for a sound it does not, effects encoded as effects and music as music.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sounds.h"
#include "state/sounds.h"

namespace {

TEST(SynthSounds, MakeExactlyTheSoundsOfTheGamesTable) {
  std::set<std::string> recipes;
  for (const tivlo::synth::GameSound& s : tivlo::synth::catalogue()) {
    EXPECT_TRUE(recipes.insert(s.name).second) << s.name << " has two recipes";
    EXPECT_NE(tivlo::findSound(s.name), nullptr) << s.name << " is no sound of the game";
  }
  for (const tivlo::SoundRow& row : tivlo::kSoundTable)
    EXPECT_TRUE(recipes.count(row.name)) << "no recipe for " << row.name;
}

}  // namespace
