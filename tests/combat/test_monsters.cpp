// The monsters: the usual cycle frame by frame, damage by word length, the tolerance on life,
// meetings on the way, the falls and what follows them, the gauge and "MORT".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_helpers.h"
#include "runtime/numbers.h"
#include "state/game_state.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using combattest::spritesOf;
using combattest::textsOf;
using combattest::wordOfLength;

// The next word, spelled while the hero runs and held on the pad from a new press, so that it
// goes the first frame he is back.
void chainWord(CombatHarness& h, const std::string& word) {
  ASSERT_EQ(h.state().attack, 0) << "the hero should be out";
  const int played = h.state().nbrmottrouver;
  h.setBoxes(word);
  h.spell(word);
  auto [x, y] = h.centre(h.entity("fondattack"));
  h.down(x, y);
  for (int n = 0; n < 200 && h.state().nbrmottrouver == played; ++n) h.frames(1);
  h.up();
  ASSERT_EQ(h.state().nbrmottrouver, played + 1);
}

TEST(Monster, TheUsualCycleFrameByFrame) {
  CombatHarness h;
  Game& g = h.game();
  const double mid = g.middleX();
  // The tap on the pad is frame 1 of the cycle.
  h.setBoxes("CHIEN");
  h.spell("CHIEN");
  h.audio.log.clear();
  struct Seen {
    double heroX, monsterX, monsterRot, heroRot, heroVie, monsterVie;
    int attack;
  };
  std::vector<Seen> seen{{}};  // seen[f]: after frame f
  auto [px, py] = h.centre(h.entity("fondattack"));
  h.down(px, py);
  for (int f = 1; f <= 160; ++f) {
    h.frames(1);
    if (f == 1) h.up();
    seen.push_back({h.hero().x, h.monster().x, h.monster().rotation, h.hero().rotation,
                    h.hero().vie, h.monster().vie, h.state().attack});
  }
  const double home = g.sx(56.66207);
  // The run: 7 units a frame from the tap's own frame; the blow lands on frame 40, with the
  // hero 40 x 7 units from home, past the middle.
  for (int f = 1; f <= 39; ++f) ASSERT_DOUBLE_EQ(seen[f].heroX, home + 7 * f) << f;
  EXPECT_GT(home + 7 * 40, mid) << "the blow lands past the middle";
  EXPECT_DOUBLE_EQ(seen[40].heroX, home);
  EXPECT_EQ(seen[40].attack, 1);
  EXPECT_NEAR(seen[40].monsterVie, 2 - 5.0 / 6, 1e-12);
  // Tilted as drawn on frames 40 to 79, upright on 80 with its first step.
  for (int f = 40; f <= 79; ++f) ASSERT_EQ(seen[f].monsterRot, -75) << f;
  EXPECT_EQ(seen[80].monsterRot, 0);
  EXPECT_DOUBLE_EQ(seen[79].monsterX, g.sx(408));
  EXPECT_DOUBLE_EQ(seen[80].monsterX, g.sx(408) - 7);
  // The advance, until the strike short of the middle on frame 119.
  for (int f = 80; f <= 118; ++f) ASSERT_DOUBLE_EQ(seen[f].monsterX, g.sx(408) - 7 * (f - 79));
  EXPECT_EQ(seen[118].heroVie, 2);
  EXPECT_EQ(seen[119].heroVie, 1);
  EXPECT_LT(g.sx(408) - 7 * 40, mid) << "the strike comes short of the middle";
  EXPECT_DOUBLE_EQ(seen[119].monsterX, g.sx(408)) << "back home at once";
  // The hero tilts for the frame of the strike and the 29 after.
  for (int f = 119; f <= 148; ++f) ASSERT_EQ(seen[f].heroRot, 60) << f;
  EXPECT_EQ(seen[149].heroRot, 0);
  // Waiting at home: no more moves, no more strikes.
  for (int f = 120; f <= 160; ++f) {
    ASSERT_DOUBLE_EQ(seen[f].monsterX, g.sx(408));
    ASSERT_EQ(seen[f].heroVie, 1);
  }
  EXPECT_EQ(h.audio.timesPlayed("soundcoupchap1"), 1);
  EXPECT_EQ(h.audio.timesPlayed("soundcoupsuttivlo"), 1);
  EXPECT_EQ(h.monster().attack, 0);
}

// Damage for L letters: factor x L / divisor.
TEST(Monster, DamageForThreeAndSixteenLettersInEveryClass) {
  struct Class {
    int monster;  // a monster of the class
    double three, sixteen;
  } classes[] = {
      // clang-format off
      {1, 1.0 / 2, 8.0 / 3},      {6, 2.0 / 3, 32.0 / 9},      {20, 2.0 / 3, 32.0 / 9},
      {21, 3.0 / 4, 4},           {35, 3.0 / 4, 4},            {36, 4.0 / 5, 64.0 / 15},
      {37, 48.0 / 65, 256.0 / 65}, {45, 48.0 / 65, 256.0 / 65}, {46, 6.0 / 7, 32.0 / 7},
      {50, 6.0 / 7, 32.0 / 7},
      // clang-format on
  };
  for (const Class& c : classes) {
    SCOPED_TRACE("monstre" + std::to_string(c.monster));
    const MonsterRow& row = kMonsters[static_cast<std::size_t>(c.monster - 1)];
    EXPECT_NEAR(row.damage(3), c.three, 1e-12);
    EXPECT_NEAR(row.damage(16), c.sixteen, 1e-12);
  }
}

TEST(Monster, ABlowTakesTheDamageOfTheWordPlayed) {
  for (int chap : {1, 2, 5, 8, 10}) {
    for (int n : {3, 16}) {
      SCOPED_TRACE(std::to_string(chap) + "/" + std::to_string(n));
      CombatHarness h(chap);
      const double life = h.monster().vie;
      const double damage = h.monster().row().damage(n);
      h.playWord(wordOfLength(n));
      h.untilHeroBack();
      EXPECT_NEAR(h.monster().vie, life - damage, 1e-12);
      EXPECT_EQ(h.monster().rotation, -75);
      EXPECT_EQ(h.monster().tempsredresse, 40);
      EXPECT_EQ(h.monster().attack, 1);
    }
  }
}

TEST(Monster, SixThreeLetterWordsFellAChapterTwoMonster) {
  double vie = 4;
  for (int i = 0; i < 6; ++i) vie -= kMonsters[5].damage(3);
  ASSERT_NE(vie, 0.0) << "the residue this test is about";
  EXPECT_TRUE(approxLe(vie, 0));

  CombatHarness h(2);
  h.playWord("AMI");
  for (int i = 0; i < 5; ++i) chainWord(h, "AMI");
  h.untilHeroBack();
  EXPECT_EQ(h.hero().vie, 3) << "chained words never let it strike";
  EXPECT_EQ(h.monster().name(), "monstre6");
  EXPECT_GT(h.monster().vie, -1e-12);
  h.frames(1);
  EXPECT_EQ(textsOf(h.game(), "fontmort").size(), 1u) << "a hair above zero is dead";
  EXPECT_EQ(h.game().count("viemonstre") + h.game().count("demiviemonstre"), 0);
  h.frames(40);
  EXPECT_EQ(h.monster().name(), "monstre7");
}

TEST(Monster, MeetingOnTheWay) {
  // Hero and monster set running at each other; positions after their steps on the frame of
  // the meeting.
  struct Row {
    const char* what;
    double heroX, monsterX;
    bool blowLands;   // the hero's rule
    bool monsterHit;  // the monster's rule: takes the blow (else: back home)
  } rows[] = {
      {"both past the middle", 337, 393, true, true},
      {"both short of it", 207, 278, false, false},
      {"the hero short, the monster past", 297, 333, false, true},
      {"the hero past, the monster short", 337, 310, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CombatHarness h(10);
    Game& g = h.game();
    Hero& hero = h.hero();
    Monster& m = h.monster();
    hero.image = "spr_attaque2";
    hero.x = r.heroX - 7;
    m.x = r.monsterX + 7;
    m.attack = 1;  // advancing
    h.state().attack = 0;
    h.state().tivlo_attack = 7;
    const double damage = m.row().damage(7);
    h.frames(1);
    EXPECT_EQ(h.hero().image == kHeroRestImage, r.blowLands);
    EXPECT_EQ(h.hero().vie, r.blowLands ? 5 : 4);
    EXPECT_EQ(h.state().attack, r.blowLands ? 1 : 0);
    Monster& after = h.monster();
    if (r.monsterHit) {
      EXPECT_EQ(after.rotation, -75);
      EXPECT_DOUBLE_EQ(after.x, r.monsterX) << "takes the blow where it stands";
      EXPECT_NEAR(after.vie, 10 - damage, 1e-12);
    } else {
      EXPECT_DOUBLE_EQ(after.x, g.sx(408));
      EXPECT_EQ(after.attack, 0);
      EXPECT_EQ(after.vie, 10) << "no damage";
    }
    // Either way the run ends with the blow landed on the monster past the middle.
    int frames = 0;
    while (h.state().attack == 0 && frames++ < 100) h.frames(1);
    EXPECT_EQ(h.state().attack, 1);
    EXPECT_GT(h.monster().x, g.middleX());
  }
}

TEST(Monster, AContactWithTheHeroShortOfTheMiddleGoesOnUntilHePassesIt) {
  CombatHarness h(10);
  Hero& hero = h.hero();
  Monster& m = h.monster();
  hero.image = "spr_attaque2";
  hero.x = 290;
  m.x = 340;
  m.attack = 1;
  h.state().attack = 0;
  h.state().tivlo_attack = 7;
  const double damage = m.row().damage(7);
  int livesLost = 0, blows = 0;
  double life = m.vie;
  for (int n = 0; n < 20 && h.state().attack == 0; ++n) {
    const double heroVie = h.hero().vie;
    h.frames(1);
    if (h.hero().vie < heroVie) {
      ++livesLost;
      EXPECT_LE(h.hero().x, h.game().middleX());
    }
    if (h.monster().vie < life - 1e-9) {
      ++blows;
      EXPECT_NEAR(h.monster().vie, life - damage, 1e-9) << "one damage a frame";
      life = h.monster().vie;
    }
  }
  EXPECT_EQ(h.state().attack, 1) << "the blow lands in the end";
  EXPECT_GE(livesLost, 2);
  EXPECT_EQ(blows, livesLost + 1) << "every frame of contact, and the landed blow";
}

TEST(Monster, ABlowDuringTheTiltRestartsItAndADeadMonsterFallsWhenItEnds) {
  CombatHarness h;
  Monster& m = h.monster();
  m.rotation = -75;
  m.tempsredresse = 10;
  m.vie = 0.25;
  m.attack = 1;
  h.frames(5);
  // Another blow: 40 frames again, life below zero.
  Hero& hero = h.hero();
  hero.image = "spr_attaque1";
  hero.x = m.x - 40;
  h.state().attack = 0;
  h.state().tivlo_attack = 3;
  h.frames(1);
  ASSERT_EQ(h.state().attack, 1);
  EXPECT_EQ(h.monster().tempsredresse, 40);
  EXPECT_NEAR(h.monster().vie, -0.25, 1e-12);
  for (int n = 1; n <= 39; ++n) {
    h.frames(1);
    ASSERT_EQ(h.monster().name(), "monstre1") << n;
    ASSERT_EQ(textsOf(h.game(), "fontmort").size(), 1u);
  }
  h.frames(1);
  EXPECT_EQ(h.monster().name(), "monstre2");
}

TEST(Monster, ARunUnderWayLandsOnTheNextMonsterWithTheWordPlayedThen) {
  CombatHarness h;
  Monster& m = h.monster();
  m.vie = -0.5;
  m.rotation = -75;
  m.tempsredresse = 3;  // it falls in 3 frames
  Hero& hero = h.hero();
  hero.image = "spr_attaque3";
  h.state().attack = 0;
  h.state().tivlo_attack = 9;
  h.frames(3);
  ASSERT_EQ(h.monster().name(), "monstre2");
  EXPECT_EQ(h.hero().image, "spr_attaque3") << "the run goes on";
  h.untilHeroBack();
  EXPECT_NEAR(h.monster().vie, 2 - 9.0 / 6, 1e-12);
}

// Each monster's fall: the hero's life, and the next monster in place or the next screen.
TEST(Monster, FallsAndWhatFollowsEach) {
  for (int k = 1; k <= 50; ++k) {
    SCOPED_TRACE("monstre" + std::to_string(k));
    const int chap = (k - 1) / 5 + 1;
    const int heroLife = k == 49 ? 6 : chap == 1 ? 2 : chap <= 4 ? 3 : chap <= 7 ? 4 : 5;
    CombatHarness h(chap);
    Game& g = h.game();
    auto& m = dynamic_cast<Monster&>(g.replace(h.monster(), "monstre" + std::to_string(k)));
    m.x = 380;  // not its home
    m.vie = 0;
    m.rotation = -75;
    m.tempsredresse = 1;
    h.hero().vie = 1;
    h.state().motniveau = 3;
    EXPECT_EQ(m.row().heroLifeAfter, heroLife);
    h.frames(1);
    if (k == 50) {
      EXPECT_EQ(g.screenName(), "roomfin");
    } else if (k % 5 == 0) {
      EXPECT_EQ(g.screenName(), "roomcontinuer");
    } else {
      ASSERT_EQ(g.screenName(), "roomcombat");
      EXPECT_EQ(h.hero().vie, heroLife);
      ASSERT_EQ(g.countFamily("monstre"), 1);
      Monster& next = h.monster();
      EXPECT_EQ(next.name(), "monstre" + std::to_string(k + 1));
      EXPECT_DOUBLE_EQ(next.x, 380) << "where the fallen one stood";
      EXPECT_EQ(next.vie, kMonsters[static_cast<std::size_t>(k)].life);
      EXPECT_EQ(next.rotation, 0);
      EXPECT_EQ(next.attack, 0);
      EXPECT_EQ(next.statut, 1);
      EXPECT_EQ(h.state().motniveau, 0);
      h.frames(30);
      EXPECT_DOUBLE_EQ(h.monster().x, 380) << "it waits there";
    }
  }
}

TEST(Monster, StartingLivesByTheTable) {
  const double lives[] = {2, 4, 4, 4, 6, 6, 6, 8, 8, 10};
  for (int k = 1; k <= 50; ++k) {
    const double expected = k == 50 ? 12 : lives[(k - 1) / 5];
    EXPECT_EQ(kMonsters[static_cast<std::size_t>(k - 1)].life, expected) << k;
  }
}

TEST(Monster, TheFirstMonsterBecomesTheChaptersBeforeTheEntryCode) {
  Harness h(combattest::combatOptions());
  h.game().addScreen(
      {"bare", 640, 1136, {{"tivlorepos", 56.66207, 420}, {"monstre1", 408, 420}}, [](Game& g) {
         auto* m = dynamic_cast<Monster*>(g.findFamily("monstre"));
         ASSERT_NE(m, nullptr);
         EXPECT_EQ(m->name(), "monstre31");
         EXPECT_EQ(m->vie, 6);
       }});
  h.state().chap = 7;
  h.state().motniveau = 5;
  h.enter("bare");
  EXPECT_EQ(h.state().motniveau, 0);
  EXPECT_EQ(h.game().count("monstre1"), 0);
}

TEST(Monster, GaugeLeftwardsFromTheRightOrMort) {
  struct Case {
    double vie;
    int full, half;
    bool mort;
  } cases[] = {{10, 10, 0, false},      {1.5, 1, 1, false}, {0.25, 0, 1, false},
               {2 + 1e-9, 2, 0, false}, {1e-9, 0, 0, true}, {-0.5, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vie);
    CombatHarness h;
    h.monster().vie = c.vie;
    h.monster().rotation = -75;  // tilted: a dead one does not fall yet
    h.monster().tempsredresse = 40;
    h.frames(1);
    EXPECT_EQ(h.game().count("viemonstre"), c.full);
    EXPECT_EQ(h.game().count("demiviemonstre"), c.half);
    EXPECT_EQ(spritesOf(h.game(), "spr_viemonstre"), c.full);
    EXPECT_EQ(spritesOf(h.game(), "spr_demiviemonstre"), c.half);
    int i = 0;
    for (Entity* e : h.game().entities()) {
      if (e->name() != "viemonstre" && e->name() != "demiviemonstre") continue;
      EXPECT_DOUBLE_EQ(e->x, h.game().sx(470 - 20 * i));
      ++i;
    }
    auto mort = textsOf(h.game(), "fontmort");
    ASSERT_EQ(mort.size(), c.mort ? 1u : 0u);
    if (c.mort) {
      EXPECT_EQ(mort[0].text, "MORT");
    }
  }
}

}  // namespace
}  // namespace tivlo
