// Sound that stays off: once the player turns it off on the welcome screen, no music or sound
// starts on any later screen, nor in a later run, until the player turns it on again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/effects.h"
#include "effects/settings.h"
#include "effects/sound_switch.h"
#include "runtime/doubles.h"
#include "sim/harness.h"

namespace tivlo {
namespace {

namespace fx = effects;

TEST(SoundSwitch, OffStopsEveryStartUntilOnAgain) {
  RecordingAudio device;
  std::vector<bool> changes;
  fx::SoundSwitch sw(device, false, [&](bool off) { changes.push_back(off); });
  sw.play("soundprincipal", true);
  sw.pauseAll();  // the player turns it off
  EXPECT_TRUE(sw.off());
  sw.play("soundcombat", true);
  sw.play("bonmot", false);
  sw.stop("soundprincipal");
  EXPECT_FALSE(sw.isPlaying("soundprincipal"));
  sw.resume("soundprincipal");  // and on again
  EXPECT_FALSE(sw.off());
  sw.play("soundcombat", true);
  EXPECT_EQ(device.log,
            (std::vector<std::string>{"play soundprincipal loop", "pauseall", "stop soundprincipal",
                                      "resume soundprincipal", "play soundcombat loop"}));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // A choice that does not change calls nobody.
  sw.resume("soundprincipal");
  EXPECT_EQ(changes.size(), 2u);
}

TEST(SoundSettings, ReadBackAndDefaults) {
  struct Case {
    const char* file;  // "" : no file
    fx::Settings read;
  } cases[] = {
      {"", {false, false}},
      {"[reglages]\nson=off\nconseils=vus\n", {true, true}},
      {"[reglages]\nson=on\nconseils=a venir\n", {false, false}},
      {"[reglages]\nson=OFF\nconseils=1\n", {true, false}},  // any case; unknown: the default
      {"[reglages]\nSON=Off\nconseils=VUS\naccents=oFF\nmeilleurmot=OFF\nbilan=Off\n",
       {true, true, false, false, false}},
      {"[reglages]\nson=On\naccents=ON\nmeilleurmot=non\nbilan=\n", {false, false}},
      {"garbage\x01\x02", {false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Harness h(HarnessOptions{.registerGame = false});
    if (*c.file) h.writeSaved(fx::kSettingsFile, c.file);
    EXPECT_EQ(fx::loadSettings(h.game().files()), c.read);
  }
  Harness h(HarnessOptions{.registerGame = false});
  fx::saveSettings(h.game().files(), {true, false});
  EXPECT_EQ(fx::loadSettings(h.game().files()), (fx::Settings{true, false}));
  // Beside the game's files, never in them.
  EXPECT_TRUE(h.readSaved("chap.ini").empty());
  EXPECT_TRUE(h.readSaved("bonus.ini").empty());
}

// From launch to the welcome screen.
void toWelcome(Harness& h) {
  h.frames(570);
  h.tap("continueracc");
  ASSERT_EQ(h.game().screenName(), "roomacceuil");
}

void toFight(Harness& h) {
  h.tap("start");
  ASSERT_EQ(h.game().screenName(), "roomchapritre");
  h.tap("boutonchap1");
  ASSERT_EQ(h.game().screenName(), "roomcombat");
}

TEST(SoundStaysOff, AcrossAChapterAndTheNextRun) {
  // A save area of the test's own, kept from one run to the next.
  Harness keeper(HarnessOptions{.registerGame = false});
  HarnessOptions o;
  o.effects = true;
  o.saveDir = keeper.saveDir() / "save";
  {
    Harness h(o);
    toWelcome(h);
    EXPECT_NE(h.tryEntity("volon"), nullptr);
    EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 1);
    h.tap("volon");
    h.frames(10);
    ASSERT_NE(h.tryEntity("voloff"), nullptr);
    EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 0);
    toFight(h);
    h.frames(60);
    EXPECT_EQ(h.audio.timesPlayed("soundcombat"), 0);
    EXPECT_EQ(h.audio.timesPlayed("soundmelanger"), 0);
    // A refused word is silent too.
    h.tap("fondattack");
    EXPECT_EQ(h.audio.timesPlayed(fx::kRefusedSound), 0);
    EXPECT_NE(h.readSaved(fx::kSettingsFile).find("son=off"), std::string::npos);
    // Back on the welcome screen, the toggle stands as the sound is: off.
    h.key(kBackKey);
    h.tap("oui");
    ASSERT_EQ(h.game().screenName(), "roomacceuil");
    EXPECT_EQ(h.tryEntity("volon"), nullptr);
    EXPECT_NE(h.tryEntity("voloff"), nullptr);
  }
  {
    // The next run, with the same save area: still off, from the story on.
    Harness h(o);
    toWelcome(h);
    EXPECT_EQ(h.audio.timesPlayed("soundprincipal"), 0);
    EXPECT_EQ(h.tryEntity("volon"), nullptr);
    ASSERT_NE(h.tryEntity("voloff"), nullptr);
    toFight(h);
    h.frames(60);
    EXPECT_EQ(h.audio.timesPlayed("soundcombat"), 0);
    EXPECT_EQ(h.audio.copiesPlaying("soundcombat"), 0);
    h.key(kBackKey);
    h.tap("oui");
    // Turned on again: the main music starts on the toggle's tenth frame, and stays on.
    h.tap("voloff");
    h.frames(9);
    ASSERT_NE(h.tryEntity("volon"), nullptr);
    EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 1);
    EXPECT_NE(h.readSaved(fx::kSettingsFile).find("son=on"), std::string::npos);
    toFight(h);
    EXPECT_EQ(h.audio.copiesPlaying("soundcombat"), 1);
  }
  {
    Harness h(o);
    EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 1);
  }
  // None of it touched the game's own files beyond what the game writes.
  Harness h(o);
  EXPECT_EQ(h.readSaved("bonus.ini").find("son"), std::string::npos);
}

}  // namespace
}  // namespace tivlo
