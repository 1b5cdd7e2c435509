// The fight's geometry, from the image table and the layout: whatever the monster and the
// hero's pose, the blow on a monster waiting at home lands with the hero past the middle, and
// an advancing monster reaches the hero at home short of it. Also: every image the combat
// screen can show is in the image table.
#include <gtest/gtest.h>

#include <string>

#include "combat/attack.h"
#include "combat/attack_pad.h"
#include "combat/layout.h"
#include "combat_helpers.h"
#include "tray/letters.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;

bool touching(Game& g, const Entity& a, const Entity& b) {
  auto ea = g.extent(a), eb = g.extent(b);
  return ea && eb && ea->overlaps(*eb);
}

TEST(FightGeometry, TheBlowLandsPastTheMiddleAndTheStrikeComesShortOfIt) {
  CombatHarness h;
  Game& g = h.game();
  const double mid = g.middleX();
  for (int k = 1; k <= kMonsterCount; ++k) {
    for (const char* pose : kAttackImages) {
      SCOPED_TRACE(monsterKind(k) + " / " + pose);
      Monster& m = dynamic_cast<Monster&>(g.replace(h.monster(), monsterKind(k)));
      m.x = g.sx(layout::kMonsterHomeX);
      Hero& hero = h.hero();
      hero.image = pose;
      // The run, 7 units a frame from home, until the images meet.
      hero.x = g.sx(layout::kHeroHomeX);
      int steps = 0;
      while (!touching(g, hero, m) && steps < 200) hero.x += g.sx(7), ++steps;
      ASSERT_LT(steps, 200);
      EXPECT_GT(hero.x, mid) << "the blow must land";
      // The advance at the hero resting at home, breathing in or out.
      for (double breath : {layout::kHeroScale, layout::kHeroBreathIn}) {
        hero.image = kHeroRestImage;
        hero.x = g.sx(layout::kHeroHomeX);
        hero.scaleY = breath;
        m.x = g.sx(layout::kMonsterHomeX);
        steps = 0;
        while (!touching(g, hero, m) && steps < 200) m.x -= g.sx(7), ++steps;
        ASSERT_LT(steps, 200);
        EXPECT_LE(m.x, mid) << "the strike must come short of the middle";
      }
    }
  }
}

TEST(FightGeometry, ATiltedMonsterIsStillReachedPastTheMiddle) {
  CombatHarness h;
  Game& g = h.game();
  Monster& m = h.monster();
  m.rotation = kTiltedMonster;
  Hero& hero = h.hero();
  hero.image = "spr_attaque1";
  int steps = 0;
  while (!touching(g, hero, m) && steps < 200) hero.x += g.sx(7), ++steps;
  EXPECT_GT(hero.x, g.middleX());
}

TEST(CombatImages, EveryImageTheScreenCanShowIsInTheTable) {
  CombatHarness h;
  Game& g = h.game();
  std::vector<std::string> images{kPadInactive,   kPadActive,     kLampOn,     kLampOff,
                                  kHeroRestImage, "spr_casevide", "spr_back1", "spr_back2",
                                  "spr_back3",    "spr_back4"};
  for (const char* a : kAttackImages) images.push_back(a);
  for (char c = 'A'; c <= 'Z'; ++c) {
    images.push_back(boxImage(c));
    images.push_back(wordLetterImage(c));
  }
  for (const auto& [name, kind] : g.kinds())
    if (!kind.image.empty()) images.push_back(kind.image);
  for (const auto& image : images) EXPECT_NE(g.images().find(image), nullptr) << image;
}

}  // namespace
}  // namespace tivlo
