// The attack on the pad: its guard, the boost lamp, the hero's image and the points by length,
// both awards and their caps, the words played, the fresh deal and the advert load request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/attack.h"
#include "combat/layout.h"
#include "combat_helpers.h"
#include "runtime/base64.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using combattest::field;
using combattest::savedCount;
using combattest::textsOf;
using combattest::wordOfLength;

TEST(AttackScore, FourPointsALetterAndAFifthMoreWhenBoosted) {
  //                        L:  3   4   5   6   7   8   9  10  11  12  13  14  15  16
  const int plain[] = {12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64};
  const int boosted[] = {14, 19, 24, 28, 33, 38, 43, 48, 52, 57, 62, 67, 72, 76};
  for (int n = 3; n <= 16; ++n) {
    EXPECT_EQ(attackScore(n, false), plain[n - 3]) << n;
    EXPECT_EQ(attackScore(n, true), boosted[n - 3]) << n;
  }
}

TEST(Attack, ImageAndScoreForEveryLengthPlainAndBoosted) {
  const char* plainImage[] = {"spr_attaque1", "spr_attaque2", "spr_attaque3", "spr_attaque4",
                              "spr_attaque5"};
  const char* boostedImage[] = {"spr_attaque2", "spr_attaque3", "spr_attaque4", "spr_attaque5",
                                "spr_attaque5"};
  for (bool boosted : {false, true}) {
    for (int n = 3; n <= 16; ++n) {
      SCOPED_TRACE(std::to_string(n) + (boosted ? " letters, boosted" : " letters"));
      CombatHarness h;
      h.state().monscore = 100;
      if (boosted) {
        h.click("bonusforce");
        ASSERT_TRUE(h.lampLit());
      }
      h.playWord(wordOfLength(n));
      const int band = n <= 6 ? 0 : n <= 8 ? 1 : n <= 10 ? 2 : n <= 12 ? 3 : 4;
      EXPECT_EQ(h.hero().image, boosted ? boostedImage[band] : plainImage[band]);
      EXPECT_EQ(h.state().monscore, 100 + attackScore(n, boosted));
      EXPECT_EQ(h.state().tivlo_attack, n) << "a boost leaves the damage at the word's length";
      EXPECT_FALSE(h.lampLit());
      EXPECT_EQ(h.state().attack, 0);
    }
  }
}

TEST(Attack, PlaysTheWordAndDealsAfresh) {
  CombatHarness h;
  h.setBoxes("XXXXCHAT");
  h.spell("CHAT");
  const int poscase = h.state().poscase;
  h.audio.log.clear();
  h.click("fondattack");
  const GameState& s = h.state();
  EXPECT_EQ(s.nbrmottrouver, 1);
  EXPECT_EQ(s.tabmot, (std::vector<std::string>{"", "CHAT"}));
  EXPECT_EQ(s.mot, "");
  EXPECT_EQ(s.numero, 0);
  EXPECT_EQ(s.poscase, poscase) << "the attack leaves the last slot tapped";
  EXPECT_EQ(s.motniveau, 1);
  EXPECT_EQ(h.game().countFamily("minlettre"), 0);
  for (int slot = 1; slot <= 16; ++slot) {
    EXPECT_TRUE(h.box(slot).full());
    EXPECT_EQ(h.box(slot).image, h.box(slot).dealtImage);
  }
  // The check of the tap's own frame found the word empty.
  EXPECT_EQ(h.pad().image, kPadInactive);
  EXPECT_FALSE(h.entity("note").visible);
  EXPECT_TRUE(h.audio.log.empty()) << "the attack plays no sound of its own";
  // The hero is off, 7 design units on the frame of the tap and each frame after.
  EXPECT_DOUBLE_EQ(h.hero().x, h.game().sx(56.66207 + 7 * 2));
}

TEST(Attack, RefusedWhileThePadIsInactiveOrTheHeroIsOut) {
  {
    SCOPED_TRACE("a word the dictionary does not hold");
    CombatHarness h;
    h.click("bonusforce");
    h.setBoxes("CHA");
    h.spell("CHA");
    h.click("fondattack");
    EXPECT_EQ(h.state().nbrmottrouver, 0);
    EXPECT_EQ(h.state().mot, "CHA");
    EXPECT_TRUE(h.lampLit()) << "a refused attack leaves the lamp lit";
    EXPECT_EQ(h.state().attack, 1);
  }
  {
    SCOPED_TRACE("the hero is out on an attack");
    CombatHarness h;
    h.playWord("AMI");
    h.click("bonusforce");
    h.setBoxes("CHAT");
    h.spell("CHAT");
    ASSERT_EQ(h.pad().image, kPadActive);
    h.click("fondattack");
    EXPECT_EQ(h.state().nbrmottrouver, 1);
    EXPECT_EQ(h.state().mot, "CHAT");
    EXPECT_TRUE(h.lampLit());
  }
}

TEST(Attack, AwardsAndTheirCaps) {
  struct Case {
    const char* why;
    int boostBefore, melangeBefore;
    std::vector<int> lengths;  // words played one after another against the first monster
    int boostAfter, melangeAfter;
    bool boostSaved, melangeSaved;
  } cases[] = {
      {"a first word of 9 earns a boost", 2, 2, {9}, 3, 2, true, false},
      {"a second of 9 earns a shuffle", 2, 2, {9, 9}, 3, 3, true, true},
      {"8 letters earn nothing", 2, 2, {8, 8}, 2, 2, false, false},
      {"a later word only earns a shuffle", 2, 2, {3, 12}, 2, 3, false, true},
      {"a boost earned at 5 stays 5, saved again", 5, 2, {9}, 5, 2, true, false},
      {"a shuffle count of 7 falls back to 5", 2, 7, {4, 16}, 2, 5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    CombatHarness h;
    // The file holds 2 and 2 from the fresh install; counts set here show any write.
    h.state().boost = c.boostBefore;
    h.state().melange = c.melangeBefore;
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      if (i > 0) h.untilHeroBack();
      h.playWord(wordOfLength(c.lengths[i]));
    }
    ASSERT_EQ(h.state().nbrmottrouver, static_cast<int>(c.lengths.size()));
    ASSERT_EQ(h.monster().number(), 1) << "all against the first monster";
    EXPECT_EQ(h.state().boost, c.boostAfter);
    EXPECT_EQ(h.state().melange, c.melangeAfter);
    EXPECT_EQ(savedCount(h, names::kBoostKey), c.boostSaved ? c.boostAfter : 2);
    EXPECT_EQ(savedCount(h, names::kShuffleKey), c.melangeSaved ? c.melangeAfter : 2);
  }
}

TEST(Attack, TheFirstWordAgainstEachMonsterCanEarnABoost) {
  CombatHarness h;
  h.playWord(wordOfLength(12));  // 12 / 6 = 2: the first monster falls
  EXPECT_EQ(h.state().boost, 3);
  h.frames(120);
  ASSERT_EQ(h.monster().number(), 2);
  EXPECT_EQ(h.state().motniveau, 0);
  h.playWord(wordOfLength(9));
  EXPECT_EQ(h.state().boost, 4);
  EXPECT_EQ(h.state().melange, 2);
}

TEST(Attack, WordsPlayedInTwoColumns) {
  CombatHarness h;
  GameState& s = h.state();
  s.tabmot = {"", "UN", "DEUX", "TROIS"};
  s.nbrmottrouver = 3;
  h.frames(1);
  auto list = textsOf(h.game(), "fontmottrouver");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].text, "UN");
  EXPECT_EQ(list[1].text, "DEUX");
  EXPECT_EQ(list[2].text, "TROIS");
  EXPECT_DOUBLE_EQ(list[0].y, list[1].y) << "entries 1 and 2 share row 0";
  EXPECT_LT(list[0].x, h.game().middleX());
  EXPECT_GT(list[1].x, h.game().middleX());
  EXPECT_DOUBLE_EQ(list[2].x, list[0].x) << "entry 3 on the left";
  EXPECT_GT(list[2].y, list[0].y);
  EXPECT_DOUBLE_EQ(list[2].y, h.game().sy(layout::listRowY(1)));
  // The headings stand above their columns.
  auto heads = textsOf(h.game(), "fonttitremottrouver");
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_DOUBLE_EQ(heads[0].x, list[0].x);
  EXPECT_DOUBLE_EQ(heads[1].x, list[1].x);
  EXPECT_LT(heads[0].y, list[0].y);
}

TEST(Attack, ThePromptHidesTheRatingTitleAndList) {
  CombatHarness h;
  h.state().tabmot = {"", "UN"};
  h.state().nbrmottrouver = 1;
  h.setBoxes("CHAT");
  h.spell("CHAT");
  ASSERT_EQ(textsOf(h.game(), "fontnote").size(), 1u);
  h.key(kBackKey);
  EXPECT_TRUE(textsOf(h.game(), "fontnote").empty());
  EXPECT_TRUE(textsOf(h.game(), "fontmottrouver").empty());
  for (auto& d : textsOf(h.game(), "fontnomchapitre")) EXPECT_NE(d.text, "Chapitre 01");
  EXPECT_TRUE(h.entity("note").visible) << "the marker's image still shows";
  h.click("non");
  EXPECT_EQ(textsOf(h.game(), "fontnote").size(), 1u);
  EXPECT_EQ(textsOf(h.game(), "fontmottrouver").size(), 1u);
}

// The pad plays only the word that the last check found valid, unchanged since.
TEST(AttackMend, ASlideAfterTheCheckCannotPlayAnUncheckedWord) {
  struct Case {
    const char* why;
    const char* slideOnto;  // what the held pointer slides over on its way to the pad
    const char* motAtPad;
  } cases[] = {
      {"a letter added by sliding", "casevid5", "CHATX"},
      {"a letter taken back by sliding", "mint", "CHA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    CombatHarness h;
    h.setBoxes("CHATX");
    h.spell("CHAT");
    ASSERT_EQ(h.pad().image, kPadActive);
    h.down(620, 700);  // a new press on the ground: CHAT checked again, still valid
    h.frames(1);
    auto [x, y] = h.centre(h.entity(c.slideOnto));
    h.move(x, y);
    h.frames(1);
    auto [px, py] = h.centre(h.entity("fondattack"));
    h.move(px, py);
    h.frames(5);
    EXPECT_EQ(h.state().mot, c.motAtPad);
    EXPECT_EQ(h.pad().image, kPadActive) << "no check since the slide";
    EXPECT_EQ(h.state().nbrmottrouver, 0);
    EXPECT_EQ(h.state().attack, 1);
    EXPECT_EQ(h.hero().image, kHeroRestImage);
  }
}

TEST(AttackMend, AHeldPressNeverAttacksWithTheEmptyWord) {
  CombatHarness h;
  // The attack on a frame that is not a new press: a press that slid onto the pad.
  h.setBoxes("CHAT");
  h.spell("CHAT");
  h.down(620, 700);
  h.frames(1);
  auto [px, py] = h.centre(h.entity("fondattack"));
  h.move(px, py);
  h.frames(1);
  ASSERT_EQ(h.state().nbrmottrouver, 1);
  ASSERT_EQ(h.pad().image, kPadActive) << "no check has followed the attack";
  std::vector<std::string> letters;
  for (int slot = 1; slot <= 16; ++slot) letters.push_back(h.box(slot).dealtImage);
  // Held on through the hero's return and long after.
  h.frames(300);
  EXPECT_EQ(h.state().nbrmottrouver, 1);
  EXPECT_EQ(h.state().tabmot.size(), 2u);
  EXPECT_EQ(h.state().monscore, 16);
  for (int slot = 1; slot <= 16; ++slot) EXPECT_EQ(h.box(slot).dealtImage, letters[slot - 1]);
}

TEST(AttackMend, AHeldPressAttacksWithACheckedWordAsSoonAsTheHeroIsBack) {
  CombatHarness h;
  h.playWord("AMI");
  // Spelled and checked while the hero runs; the pad held from a new press on.
  h.setBoxes("CHAT");
  h.spell("CHAT");
  auto [px, py] = h.centre(h.entity("fondattack"));
  h.down(px, py);
  int frames = 0;
  while (h.state().attack == 0 && frames < 200) {
    h.frames(1);
    ++frames;
    ASSERT_EQ(h.state().nbrmottrouver, 1);
  }
  ASSERT_EQ(h.state().attack, 1) << "the blow has landed";
  h.frames(1);
  EXPECT_EQ(h.state().nbrmottrouver, 2);
  EXPECT_EQ(h.state().tabmot.back(), "CHAT");
  EXPECT_EQ(h.state().attack, 0);
  h.frames(300);
  EXPECT_EQ(h.state().nbrmottrouver, 2) << "held on, nothing more";
}

// A foreign bonus.ini may hold a count at the largest int or beyond: the raises that follow
// (a word's, then an advert's) must neither wrap to a negative count nor save one.
TEST(AttackMend, AHugeCountInTheFileCannotOverflowARaise) {
  for (const char* digits : {"2147483647", "99999999999999999999"}) {
    SCOPED_TRACE(digits);
    CombatHarness h;
    {
      KeyValueFiles& f = h.game().files();
      f.open(names::kBonusFile);
      f.writeText(names::kBonusSection, names::kBoostKey, base64Encode(digits));
      f.writeText(names::kBonusSection, names::kShuffleKey, base64Encode(digits));
      f.close();
    }
    h.enter("roomcombat");  // loads the counts afresh
    EXPECT_EQ(h.state().boost, names::kCountMax);
    EXPECT_EQ(h.state().melange, names::kCountMax);

    h.playWord(wordOfLength(9));  // the first word against the monster: a boost
    EXPECT_EQ(h.state().boost, 5);
    EXPECT_EQ(savedCount(h, names::kBoostKey), 5);
    h.untilHeroBack();
    h.playWord(wordOfLength(10));  // a later one: a shuffle
    EXPECT_EQ(h.state().melange, 5);
    EXPECT_EQ(savedCount(h, names::kShuffleKey), 5);

    // The advert's raise has no cap of five, only the bound.
    h.enter("roomcombat");
    h.state().melange = names::kCountMax;
    h.ads.currentStatus = "Ready";
    h.enter("roomcontinuer");
    h.frames(1);
    ASSERT_EQ(h.ads.shows, 1);
    EXPECT_EQ(h.state().melange, names::kCountMax);
    EXPECT_EQ(savedCount(h, names::kShuffleKey), names::kCountMax);
  }
}

TEST(Advert, InitialisedAtOnceAndOneLoadOnFrame900) {
  CombatHarness h;
  EXPECT_EQ(h.ads.log, std::vector<std::string>{"init test-ad-unit"});
  h.key(kBackKey);  // the countdown runs under the prompt too
  h.frames(898);
  EXPECT_EQ(h.ads.loads, 0);
  h.frames(1);
  EXPECT_EQ(h.ads.loads, 1) << "on the 900th frame";
  EXPECT_EQ(field(h.pad(), "load"), "1");
  h.frames(2000);
  EXPECT_EQ(h.ads.loads, 1);
  h.state().chap = 1;
  h.enter("roomcombat");
  EXPECT_EQ(h.ads.log.back(), "init test-ad-unit");
  h.frames(900);
  EXPECT_EQ(h.ads.loads, 2);
}

}  // namespace
}  // namespace tivlo
