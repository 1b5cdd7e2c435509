// The layer at the moments a player reads it: the damage a word of each length does in each
// chapter, the bonus clear of the pad, the hints kept to new players, a locked chapter that
// says why, an advert's reward, the empty table, the closing screens' score and words, and a
// story that a returning player may skip. None of it changes the game's own record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../combat/combat_helpers.h"
#include "combat/layout.h"
#include "effects/effects.h"
#include "effects_helpers.h"
#include "sim/dump.h"
#include "state/chapters.h"
#include "state/names.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using effectstest::ofKind;
using effectstest::record;
using effectstest::textOf;
using effectstest::withEffects;
namespace fx = effects;

// "-2,2" read back as 2.2.
double shownLoss(const std::string& text) {
  std::string s = text.substr(1);
  for (char& c : s)
    if (c == ',') c = '.';
  return std::stod(s);
}

const MonsterRow& rowOf(const Monster& m) {
  const int n = std::stoi(m.name().substr(std::string(names::kMonstre).size()));
  return kChapterTable[(n - 1) / kMonstersPerChapter].monsters[(n - 1) % kMonstersPerChapter];
}

// Every length in five chapters, two blows each: the number is the life the blow took, to a
// tenth; the same length against the same monster shows the same number; a longer word shows
// a larger one.
TEST(EffectsDamage, EveryLengthAcrossTheChapters) {
  for (int chap : {1, 2, 5, 8, 10}) {
    double last = 0;
    for (int letters = 3; letters <= 16; ++letters) {
      SCOPED_TRACE("chapter " + std::to_string(chap) + ", " + std::to_string(letters) + " letters");
      CombatHarness h(chap, withEffects());
      std::vector<std::pair<std::string, double>> blows;  // shown, damage of the row struck
      for (int blow = 0; blow < 2; ++blow) {
        const double before = h.monster().vie;
        const double damage = rowOf(h.monster()).damage(letters);
        h.playWord(combattest::wordOfLength(letters));
        h.untilHeroBack();
        const auto shown = ofKind(h, fx::kDamage);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NEAR(shownLoss(shown[0].text), before - h.monster().vie, 0.05 + 1e-9);
        blows.emplace_back(shown[0].text, damage);
        h.waitReady();
        if (h.game().screenName() != names::kRoomCombat) break;
      }
      ASSERT_EQ(blows.size(), 2u);
      for (const auto& b : blows) {
        if (b.second == blows[0].second) {
          EXPECT_EQ(b.first, blows[0].first);
        }
      }
      const double now = shownLoss(blows[0].first);
      EXPECT_GT(now, last) << "a longer word hits harder";
      last = now;
    }
  }
}

// "+1 force" and "+1 mélange" rise over the pad, never into it, and stay under the rating's row.
TEST(EffectsDamage, TheBonusStaysClearOfThePad) {
  CombatHarness h(1, withEffects());
  h.playWord("AVENTURES");
  ASSERT_EQ(ofKind(h, fx::kBonus).size(), 1u);
  const double padTop = layout::kPadY - 42;  // the pad is 84 tall
  const double fontHalf = 30.0 / 2 + 2;      // fonteffet, with its outline
  int seen = 0;
  while (!ofKind(h, fx::kBonus).empty()) {
    for (const DrawItem& d : h.effects()->picture(h.game()).items) {
      if (d.type != DrawItem::Type::Text || d.text != fx::kBoostEarned) continue;
      ++seen;
      const double y = d.y / h.game().sy(1);
      EXPECT_LE(y + fontHalf, padTop);
      EXPECT_GE(y - fontHalf, layout::kRatingY + 36.0 / 2 + 3);  // fontnote and its outline
    }
    h.frames(1);
  }
  EXPECT_GE(seen, fx::kRiseFrames - 2);
}

// A save with a chapter open past the first, a high score or the bonus file is a returning
// player's: no hints for them. A save of locks alone, or none, is a new player's.
TEST(EffectsReturning, HintsAreForNewPlayersOnly) {
  struct Case {
    const char* what;
    const char* chap;  // chap.ini, "" for none
    bool bonus, score, returning;
  } cases[] = {
      {"nothing saved", "", false, false, false},
      {"chapters all locked", "[chapitre]\nchap2=lock\nchap3=lock\n", false, false, false},
      {"chapter 2 open", "[chapitre]\nchap2=unlock\nchap3=lock\n", false, false, true},
      {"a bonus file", "", true, false, true},
      {"a high score", "", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness before(combattest::combatOptions());
    if (*c.chap) before.writeSaved(names::kChapFile, c.chap);
    if (c.bonus) before.writeSaved(names::kBonusFile, "[bonus]\nboost=Mg==\ntri=Mg==\n");
    if (c.score) before.game().scores().add(names::kScoreName, 120);
    auto o = withEffects();
    o.saveDir = before.saveDir();
    CombatHarness h(1, o);
    EXPECT_EQ(h.effects()->returningPlayer(), c.returning);
    EXPECT_EQ(textOf(h, fx::kHint), c.returning ? "" : fx::kHintSpell);
  }
}

// A tap on a locked chapter says which chapter to finish, and the lock shakes in the picture;
// the game's record is as it is without the layer.
TEST(EffectsLockedChapter, SaysWhyAndTheLockShakes) {
  struct Case {
    const char* chap;  // chap.ini
    const char* tapped;
    const char* said;  // "" when the chapter opens
  } cases[] = {
      {"", "lock2", "Terminez le chapitre 1 d'abord"},
      {"", "boutonchap7", "Terminez le chapitre 1 d'abord"},
      {"[chapitre]\nchap2=unlock\n", "boutonchap3", "Terminez le chapitre 2 d'abord"},
      {"[chapitre]\nchap2=unlock\nchap3=unlock\n", "lock10", "Terminez le chapitre 3 d'abord"},
      {"[chapitre]\nchap2=unlock\n", "boutonchap2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tapped);
    Harness plain(HarnessOptions{.startScreen = "(none)"});
    if (*c.chap) plain.writeSaved(names::kChapFile, c.chap);
    plain.enter(names::kRoomChapritre);
    Harness watched(HarnessOptions{.startScreen = "(none)", .effects = true});
    if (*c.chap) watched.writeSaved(names::kChapFile, c.chap);
    watched.enter(names::kRoomChapritre);
    for (Harness* h : {&plain, &watched}) h->tap(c.tapped);
    EXPECT_EQ(record(watched), record(plain));
    EXPECT_EQ(textOf(watched, fx::kLocked), c.said);
    if (!*c.said) {
      EXPECT_EQ(watched.game().screenName(), names::kRoomCombat);
      continue;
    }
    EXPECT_EQ(watched.game().screenName(), names::kRoomChapritre);
    EXPECT_EQ(watched.audio.log, plain.audio.log) << "no sound, as the game refuses";
    // The lock of the chapter tapped swings in the picture, the others stay.
    const std::string lock =
        std::string("lock") + (c.tapped + std::string(c.tapped).find_first_of("0123456789"));
    const Entity& shaken = watched.entity(lock);
    bool moved = false;
    for (int f = 0; f < fx::kShakeFrames; ++f) {
      const DrawList pic = watched.effects()->picture(watched.game());
      const DrawList& own = watched.game().drawList();
      for (std::size_t i = 0; i < own.items.size(); ++i) {
        if (pic.items[i].x == own.items[i].x) continue;
        EXPECT_EQ(own.items[i].y, shaken.y);
        EXPECT_EQ(own.items[i].x, shaken.x);
        moved = true;
      }
      watched.frames(1);
    }
    EXPECT_TRUE(moved);
    watched.frames(fx::kLockedFrames);
    EXPECT_TRUE(ofKind(watched, fx::kLocked).empty());
  }
}

// An advert's shuffle is said once the advert has been shown, on each screen that rewards one.
TEST(EffectsReward, TheAdvertsShuffleIsSaid) {
  for (const char* screen : {names::kRoomContinuer, names::kRoomFin, names::kRoomScore}) {
    SCOPED_TRACE(screen);
    Harness h(HarnessOptions{.startScreen = "(none)", .effects = true});
    h.state().melange = 2;
    h.enter(screen);
    h.frames(3);
    EXPECT_TRUE(ofKind(h, fx::kReward).empty());
    h.ads.currentStatus = "Ready";
    h.frames(1);
    ASSERT_EQ(h.state().melange, 3);
    EXPECT_EQ(textOf(h, fx::kReward), fx::kShuffleEarned);
    h.frames(200);
    EXPECT_TRUE(ofKind(h, fx::kReward).empty());
  }
}

// The score table with no entry says so; with one it draws the table alone.
TEST(EffectsScores, TheEmptyTableSaysSo) {
  Harness h(HarnessOptions{.startScreen = names::kRoomScore, .effects = true});
  EXPECT_EQ(textOf(h, fx::kNoScores), fx::kNoScoresYet);
  h.frames(2);
  EXPECT_EQ(textOf(h, fx::kNoScores), fx::kNoScoresYet);
  h.game().scores().add(names::kScoreName, 80);
  h.enter(names::kRoomScore);
  EXPECT_TRUE(ofKind(h, fx::kNoScores).empty());
}

// Game over, the game won and the chapter cleared keep the fight's score and its words in view.
TEST(EffectsClosing, TheScoreAndTheWordsOfTheFight) {
  for (const char* screen : {names::kRoomOver, names::kRoomFin, names::kRoomContinuer}) {
    SCOPED_TRACE(screen);
    CombatHarness h(1, withEffects());
    h.playWord("AVENTURES");
    h.untilHeroBack();
    const auto score = h.state().monscore;
    ASSERT_GT(score, 0);
    h.enter(screen);
    h.frames(2);
    EXPECT_EQ(textOf(h, fx::kScore), "Score : " + std::to_string(score));
    EXPECT_EQ(textOf(h, fx::kLongest), "AVENTURES");
  }
}

// A returning player's tap anywhere on the story is the tap on its continue button; a new
// player's story runs as it always has.
TEST(EffectsStory, AReturningPlayerMaySkipIt) {
  for (bool returning : {false, true}) {
    SCOPED_TRACE(returning ? "returning" : "new");
    Harness before(HarnessOptions{.startScreen = "(none)"});
    if (returning) before.writeSaved(names::kChapFile, "[chapitre]\nchap2=unlock\n");
    HarnessOptions o{.saveDir = before.saveDir(), .effects = true};
    Harness h(o);
    ASSERT_EQ(h.game().screenName(), names::kRoomIntro);
    h.frames(5);
    EXPECT_EQ(textOf(h, fx::kSkip), returning ? fx::kSkipStory : "");
    h.down(100, 300);  // the sky, far from the button
    h.frames(1);
    h.up();
    h.frames(1);
    if (!returning) {
      EXPECT_EQ(h.game().screenName(), names::kRoomIntro);
      h.frames(570);
      EXPECT_TRUE(ofKind(h, fx::kSkip).empty());
      continue;
    }
    EXPECT_EQ(h.game().screenName(), names::kRoomAcceuil);
    EXPECT_EQ(h.audio.timesPlayed(names::kClickButton), 1);
  }
}

}  // namespace
}  // namespace tivlo
