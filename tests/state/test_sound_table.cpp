// The sound table against the game as it plays: every sound the game names during whole runs
// (the recording audio double of the autoplayer, and a tour of the menus with the sound switched
// off and on again, and a word refused with the effects layer watching) is a row of the table,
// and every row is a sound the game, or its effects layer, does name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sim/autoplay.h"
#include "sim/harness.h"
#include "state/names.h"
#include "state/sounds.h"

namespace tivlo {
namespace {

// The menus a run from launch to the end does not visit, and the sound switch.
std::set<std::string> soundsOfTheMenus() {
  Harness h;
  h.enter(names::kRoomAcceuil);
  h.frames(2);
  for (int i = 0; i < 2; ++i) {
    // The switch shows one of its two faces at a time, and waits a few frames between changes.
    const char* face = h.tryEntity("volon") ? "volon" : "voloff";
    h.tap(face);
    h.frames(20);
  }
  h.tap("apropos");
  h.frames(2);
  h.tap("retourpropos");
  h.frames(2);
  h.tap("boutonscore");
  h.frames(2);
  return h.audio.named;
}

// The effects layer's own sound: a word of two letters pressed on the pad.
std::set<std::string> soundsOfTheEffects() {
  HarnessOptions o;
  o.effects = true;
  o.startScreen = names::kRoomCombat;
  Harness h(o);
  for (int slot = 1; slot <= 2; ++slot) h.tap("casevid" + std::to_string(slot));
  h.tap("fondattack");
  return h.audio.named;
}

TEST(SoundTable, EverySoundTheGameNamesWhilePlayingIsInTheTable) {
  std::set<std::string> named = soundsOfTheMenus();
  named.merge(soundsOfTheEffects());
  for (Skill skill : {Skill::Best, Skill::Casual}) {
    AutoplayOptions o;
    o.seed = 3;
    o.skill = skill;
    const AutoplayResult r = autoplay(o);
    ASSERT_TRUE(r.ok) << skillName(skill) << ": " << r.error;
    named.insert(r.sounds.begin(), r.sounds.end());
  }
  for (const std::string& sound : named)
    EXPECT_NE(findSound(sound), nullptr) << "the game names " << sound << ", which no row holds";
  for (const SoundRow& row : kSoundTable)
    EXPECT_TRUE(named.count(row.name))
        << row.name << " is in the table but the game never names it";
}

TEST(SoundTable, NamesOnlyItsOwnRowsOnce) {
  std::set<std::string> seen;
  for (const SoundRow& row : kSoundTable) {
    EXPECT_TRUE(seen.insert(row.name).second) << row.name << " has two rows";
    EXPECT_EQ(findSound(row.name), &row);
  }
  for (const char* stranger : {"", "soundcombatt", "SOUNDCOMBAT", "clickbutton "})
    EXPECT_EQ(findSound(stranger), nullptr) << '"' << stranger << '"';
}

}  // namespace
}  // namespace tivlo
