// The hero: breathing at rest, the run, the contact rule either side of the middle, the tilt
// after a strike, the life gauge and the game over.
#include <gtest/gtest.h>

#include <string>

#include "combat_helpers.h"
#include "state/game_state.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using combattest::spritesOf;

// The hero sent running and the monster put where a contact comes on the next frame.
void meet(CombatHarness& h, double heroXAfterStep, double monsterX) {
  Hero& hero = h.hero();
  hero.image = "spr_attaque1";
  hero.x = heroXAfterStep - h.game().sx(7);
  h.monster().x = monsterX;
  h.state().attack = 0;
}

TEST(Hero, StartsAtHomeWithTheChapterLife) {
  CombatHarness h(5);
  Hero& hero = h.hero();
  EXPECT_DOUBLE_EQ(hero.x, h.game().sx(56.66207));
  EXPECT_EQ(hero.image, kHeroRestImage);
  EXPECT_EQ(hero.vie, 4);
  EXPECT_EQ(hero.vitesse, 7);
  EXPECT_EQ(hero.tempsredresse, 30);
  EXPECT_EQ(hero.montemps, 5);
  EXPECT_EQ(hero.deepBreathNext, 1);
  EXPECT_EQ(h.state().tivlo_attack, 1);
}

TEST(Hero, BreathesEveryFiveFramesAtRest) {
  CombatHarness h;
  double scale = h.hero().scaleY;
  for (int update = 1; update <= 60; ++update) {
    h.frames(1);
    if (update % 10 == 5) scale = 0.5754717;
    if (update % 10 == 0) scale = 0.57;
    ASSERT_DOUBLE_EQ(h.hero().scaleY, scale) << "update " << update;
  }
}

TEST(Hero, RunsSevenUnitsAFrameAndHoldsHisBreath) {
  CombatHarness h;
  h.frames(3);
  const double scale = h.hero().scaleY;
  const int montemps = h.hero().montemps;
  h.hero().image = "spr_attaque3";
  const double from = h.hero().x;
  for (int n = 1; n <= 20; ++n) {
    h.frames(1);
    ASSERT_DOUBLE_EQ(h.hero().x, from + 7 * n);
  }
  EXPECT_EQ(h.hero().scaleY, scale);
  EXPECT_EQ(h.hero().montemps, montemps);
}

TEST(Hero, TheBlowLandsOnlyStrictlyPastTheMiddle) {
  struct Case {
    double dx;  // hero's x after his step, from the middle
    bool lands;
  } cases[] = {{0, false}, {-5, false}, {0.01, true}, {20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    CombatHarness h;
    const double mid = h.game().middleX();
    meet(h, mid + c.dx, mid + 60);
    h.audio.log.clear();
    h.frames(1);
    Hero& hero = h.hero();
    if (c.lands) {
      EXPECT_EQ(hero.image, kHeroRestImage);
      EXPECT_DOUBLE_EQ(hero.x, h.game().sx(56.66207));
      EXPECT_EQ(h.state().attack, 1);
      EXPECT_EQ(hero.vie, 2);
      EXPECT_EQ(h.audio.timesPlayed("soundcoupchap1"), 1);
    } else {
      EXPECT_EQ(hero.image, "spr_attaque1") << "struck, he runs on";
      EXPECT_EQ(h.state().attack, 0);
      EXPECT_EQ(hero.vie, 1);
      EXPECT_EQ(hero.rotation, 60);
      EXPECT_EQ(hero.tempsredresse, 30);
      EXPECT_EQ(h.audio.timesPlayed("soundcoupsuttivlo"), 1);
    }
  }
}

TEST(Hero, TiltedForTheFrameOfTheStrikeAndTheTwentyNineAfter) {
  CombatHarness h(8);
  meet(h, 100, 150);
  h.hero().image = kHeroRestImage;  // standing at 100, the monster upon him
  h.hero().x = 100;
  h.frames(1);
  ASSERT_EQ(h.hero().rotation, 60);
  ASSERT_DOUBLE_EQ(h.monster().x, h.game().sx(408)) << "the monster jumped home";
  for (int after = 1; after <= 29; ++after) {
    h.frames(1);
    ASSERT_EQ(h.hero().rotation, 60) << after;
  }
  h.frames(1);
  EXPECT_EQ(h.hero().rotation, 0) << "upright on the 30th update after the strike";
  EXPECT_EQ(h.hero().vie, 4);
}

TEST(Hero, GaugeOfWholeAndHalfHearts) {
  struct Case {
    double vie;
    int full, half;
  } cases[] = {{5, 5, 0},        {2.5, 2, 1}, {0.5, 0, 1}, {1 + 1e-9, 1, 0},
               {3 - 1e-9, 3, 0}, {0, 0, 0},   {-1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vie);
    CombatHarness h;
    h.hero().vie = c.vie;
    h.frames(1);
    EXPECT_EQ(h.game().count("vietivlo"), c.full);
    EXPECT_EQ(h.game().count("demivietivlo"), c.half);
    // Drawn on this very frame, once each.
    EXPECT_EQ(spritesOf(h.game(), "spr_vietivlo"), c.full);
    EXPECT_EQ(spritesOf(h.game(), "spr_demivietivlo"), c.half);
    int i = 0;
    for (Entity* e : h.game().entities()) {
      if (e->name() != "vietivlo" && e->name() != "demivietivlo") continue;
      EXPECT_EQ(e->name(), i < c.full ? "vietivlo" : "demivietivlo");
      EXPECT_DOUBLE_EQ(e->x, h.game().sx(10 + 20 * i));
      ++i;
    }
  }
}

TEST(Hero, GameOverOneFrameAfterTheLastLife) {
  CombatHarness h;
  h.hero().vie = 1;
  meet(h, 100, 150);
  h.frames(1);
  EXPECT_EQ(h.hero().vie, 0);
  EXPECT_EQ(h.game().count("vietivlo") + h.game().count("demivietivlo"), 0);
  EXPECT_EQ(h.game().screenName(), "roomcombat");
  h.frames(1);
  EXPECT_EQ(h.game().screenName(), "roomover");
}

TEST(Hero, LosesALifeOnEveryFrameOfAContactShortOfTheMiddle) {
  CombatHarness h(10);
  // Standing, with a monster kept upon him: each frame of the contact is a strike.
  h.hero().image = kHeroRestImage;
  h.hero().x = 150;
  Monster& m = h.monster();
  m.x = 190;
  for (int n = 1; n <= 3; ++n) {
    m.x = 190;  // kept in place against its own rule, which sends it home
    h.frames(1);
    EXPECT_EQ(h.hero().vie, 5 - n);
  }
}

}  // namespace
}  // namespace tivlo
