// The effects layer: what it shows for a refused word, a blow, a strike, a bonus and the score,
// the first fight's hints, and that watching changes nothing of the game's own record.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../combat/combat_helpers.h"
#include "combat/layout.h"
#include "effects/effects.h"
#include "effects_helpers.h"
#include "sim/dump.h"
#include "sim/script.h"
#include "tray/letters.h"
#include "tray/word_letter.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using effectstest::ofKind;
using effectstest::record;
using effectstest::textOf;
using effectstest::withEffects;
namespace fx = effects;

TEST(EffectsLifeTaken, ToATenthAsFrenchWritesIt) {
  struct Case {
    double before, after;
    const char* shown;
  } cases[] = {
      {2, 1.5, "-0,5"},                 // a 3-letter word in chapter 1
      {2, 1, "-1"},                     // 6 letters
      {2, 0.5, "-1,5"},                 // 9 letters
      {2, 2 - 5.0 / 6, "-0,8"},         // 5 letters: 0.83
      {6, 6 - 2.0 / 3, "-0,7"},         // 3 letters in chapter 2: 0.67
      {4, 4 - 40.0 / 18, "-2,2"},       // 10 letters in chapter 2 (it showed "-3")
      {4, 2, "-2"},                     // 9 letters in chapter 2 (it showed "-0,5")
      {3, 2, "-1"},                     // the hero struck
      {0.5, 0.5 - 32.0 / 7, "-4,6"},    // 16 letters in chapter 10, far past the last heart
      {8, 8 - 1.6 * 13 / 6.5, "-3,2"},  // 13 letters in chapter 9
  };
  for (const auto& c : cases)
    EXPECT_EQ(fx::lifeTaken(c.before, c.after), c.shown) << c.before << " -> " << c.after;
}

// A refused word says why, the word row shakes and a soft sound plays; the pad does not attack
// and the game's record is the same as without the layer.
TEST(EffectsRefusedWord, SaysWhyAndChangesNothing) {
  struct Case {
    const char* letters;  // spelt before the press on the pad; "" presses with no word
    const char* message;  // "" when nothing is said
  } cases[] = {
      {"A", fx::kTooShort},
      {"AM", fx::kTooShort},
      {"AMC", fx::kUnknownWord},
      {"CHATX", fx::kUnknownWord},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("word ") + c.letters);
    CombatHarness plain;
    CombatHarness watched(1, withEffects());
    for (CombatHarness* h : {&plain, &watched}) {
      h->setBoxes(c.letters);
      h->spell(c.letters);
      h->tap("fondattack");
    }
    EXPECT_EQ(record(watched), record(plain));
    EXPECT_EQ(watched.state().attack, 1);
    EXPECT_EQ(watched.state().nbrmottrouver, 0);
    EXPECT_EQ(watched.entity("fondattack").image, kPadInactive);
    EXPECT_EQ(textOf(watched, fx::kRefused), c.message);
    const bool said = *c.message != '\0';
    EXPECT_EQ(ofKind(watched, fx::kShake).size(), said ? 1u : 0u);
    EXPECT_EQ(watched.audio.timesPlayed(fx::kRefusedSound), said ? 1 : 0);
    if (said) {
      EXPECT_EQ(ofKind(watched, fx::kRefused).front().framesLeft, fx::kRefusedFrames);
      watched.frames(fx::kRefusedFrames - 1);
      EXPECT_EQ(ofKind(watched, fx::kRefused).size(), 1u);
      watched.frames(1);
      EXPECT_TRUE(ofKind(watched, fx::kRefused).empty());
    }
  }
}

TEST(EffectsRefusedWord, GoesWhenTheWordChanges) {
  CombatHarness h(1, withEffects());
  h.setBoxes("AMC");
  h.spell("AM");
  h.tap("fondattack");
  ASSERT_EQ(textOf(h, fx::kRefused), fx::kTooShort);
  h.frames(5);
  h.spell("C");
  EXPECT_TRUE(ofKind(h, fx::kRefused).empty());
}

TEST(EffectsRefusedWord, NotForAValidWordNorWhileTheHeroIsOut) {
  CombatHarness h(1, withEffects());
  h.playWord("CHAT");
  EXPECT_EQ(h.state().attack, 0);
  EXPECT_TRUE(ofKind(h, fx::kRefused).empty());
  // The hero is out: a valid word on the pad waits, it is not refused.
  h.setBoxes("AMI");
  h.spell("AMI");
  h.tap("fondattack");
  EXPECT_EQ(h.entity("fondattack").image, kPadActive);
  EXPECT_TRUE(ofKind(h, fx::kRefused).empty());
  // A press elsewhere with a refused word says nothing either.
  CombatHarness g(1, withEffects());
  g.setBoxes("AMC");
  g.spell("AMC");
  g.tapGround();
  EXPECT_TRUE(ofKind(g, fx::kRefused).empty());
}

// The shake moves the word letters' drawing only: their positions stay, the picture swings.
TEST(EffectsRefusedWord, TheWordRowShakesInThePictureOnly) {
  CombatHarness h(1, withEffects());
  h.setBoxes("AMC");
  h.spell("AMC");
  std::vector<double> xs;
  for (Entity* e : h.game().entities())
    if (e->family() == kWordLetterFamily) xs.push_back(e->x);
  ASSERT_EQ(xs.size(), 3u);
  h.tap("fondattack");
  bool moved = false;
  for (int f = 0; f < fx::kShakeFrames; ++f) {
    const DrawList pic = h.effects()->picture(h.game());
    const DrawList& own = h.game().drawList();
    ASSERT_EQ(pic.items.size() >= own.items.size(), true);
    for (std::size_t i = 0; i < own.items.size(); ++i) {
      const bool letter = own.items[i].image == wordLetterImage('A') ||
                          own.items[i].image == wordLetterImage('M') ||
                          own.items[i].image == wordLetterImage('C');
      if (!letter) {
        EXPECT_EQ(pic.items[i].x, own.items[i].x);
      }
      if (letter && pic.items[i].x != own.items[i].x) moved = true;
    }
    h.frames(1);
  }
  EXPECT_TRUE(moved);
  std::vector<double> after;
  for (Entity* e : h.game().entities())
    if (e->family() == kWordLetterFamily) after.push_back(e->x);
  EXPECT_EQ(after, xs);
  EXPECT_TRUE(ofKind(h, fx::kShake).empty());
  // Once the shake is over the sprites stand where the game draws them.
  const DrawList pic = h.effects()->picture(h.game());
  for (std::size_t i = 0; i < h.game().drawList().items.size(); ++i)
    EXPECT_EQ(pic.items[i].x, h.game().drawList().items[i].x);
}

// A blow shows the life it took, the monster's strike shows the hero's loss and a red flash.
// The layer finds the words played and the word's letters by the role the game drew them in:
// a font or a picture renamed does not turn it off, and a text of the same font in another
// role is left alone.
TEST(EffectsRefusedWord, TheLayerTouchesUpByRoleNotByName) {
  CombatHarness h(1, withEffects());
  h.playWord("CHAT");
  h.untilHeroBack();
  h.setBoxes("AMC");
  h.spell("AMC");
  h.tap("fondattack");
  DrawList renamed = h.game().drawList();
  int played = 0, letters = 0;
  for (DrawItem& d : renamed.items) {
    played += d.role == DrawRole::WordPlayed ? 1 : 0;
    letters += d.role == DrawRole::WordLetter ? 1 : 0;
    if (!d.font.empty()) d.font = "renamed";
    if (d.role == DrawRole::WordLetter) d.image = "renamed";
  }
  ASSERT_EQ(played, 1);
  ASSERT_EQ(letters, 3);
  DrawItem stranger;
  stranger.type = DrawItem::Type::Text;
  stranger.text = "AMIE";
  stranger.font = fx::kGameListFont;
  renamed.items.push_back(stranger);
  h.frames(1);  // the shake has swung away from the middle
  DrawList touched = renamed;
  h.effects()->touchUp(h.game(), touched);
  for (std::size_t i = 0; i < renamed.items.size(); ++i) {
    const DrawItem &was = renamed.items[i], &now = touched.items[i];
    if (was.role == DrawRole::WordPlayed) {
      EXPECT_NE(now.font, "renamed");
    } else if (was.role == DrawRole::WordLetter) {
      EXPECT_NE(now.x, was.x);
    } else {
      EXPECT_EQ(now.font, was.font);
      EXPECT_EQ(now.x, was.x);
      EXPECT_EQ(now.y, was.y);
    }
  }
}

TEST(EffectsBlows, DamageFromTheMonsterAndTheHerosLoss) {
  struct Case {
    int chap;
    const char* word;
    const char* damage;
  } cases[] = {
      {1, "AMI", "-0,5"},
      {1, "ARGENT", "-1"},
      {1, "AVENTURES", "-1,5"},
      {2, "AMI", "-0,7"},  // 2/3 of a life
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    CombatHarness h(c.chap, withEffects());
    const double life = h.monster().vie;
    h.playWord(c.word);
    h.untilHeroBack();
    ASSERT_LT(h.monster().vie, life);
    auto dmg = ofKind(h, fx::kDamage);
    ASSERT_EQ(dmg.size(), 1u);
    EXPECT_EQ(dmg[0].text, c.damage);
    EXPECT_EQ(dmg[0].framesLeft, fx::kRiseFrames);
    EXPECT_NEAR(dmg[0].x, h.monster().x / h.game().sx(1) + 40, 1e-9);
    // It rises: drawn higher on each frame.
    auto yOf = [&] {
      for (const DrawItem& d : h.effects()->picture(h.game()).items)
        if (d.type == DrawItem::Type::Text && d.text == c.damage) return d.y;
      return -1.0;
    };
    const double y0 = yOf();
    h.frames(1);
    EXPECT_LT(yOf(), y0);

    // Then the monster strikes back.
    const double heroLife = h.hero().vie;
    h.waitReady();
    ASSERT_LT(h.hero().vie, heroLife);
    EXPECT_EQ(textOf(h, fx::kHurt), "-1");
    EXPECT_EQ(ofKind(h, fx::kFlash).size(), 1u);
  }
}

// "Vaincu !" is said over the monster that fell, from the blow that left it no life for as long
// as it lies tilted, and never over the next one.
TEST(EffectsBlows, AFallenMonsterIsSaidBeatenBeforeTheNextComes) {
  CombatHarness h(1, withEffects());
  h.playWord("CHAT");  // 4 of the monster's 12 sixths: not yet
  h.untilHeroBack();
  EXPECT_TRUE(ofKind(h, fx::kFallen).empty());
  h.waitReady();
  h.playWord("DICTIONNAIRE");  // 12 letters: no life left
  h.untilHeroBack();
  const auto first = h.monster().id();
  const double x = h.monster().x;
  ASSERT_LE(h.monster().vie, 0);
  ASSERT_EQ(h.monster().rotation, -75);
  auto said = ofKind(h, fx::kFallen);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].text, fx::kMonsterBeaten);
  EXPECT_NEAR(said[0].x, x / h.game().sx(1) + 40, 1e-9);  // over the fallen one, as its blow
  int tilted = 0;
  while (h.monster().id() == first) {
    ASSERT_EQ(ofKind(h, fx::kFallen).size(), 1u) << "after " << tilted << " frames";
    h.frames(1);
    ASSERT_LT(++tilted, 100);
  }
  EXPECT_TRUE(ofKind(h, fx::kFallen).empty()) << "the next monster is not beaten";
  EXPECT_GT(h.monster().vie, 0);
}

// A word of nine letters earns a boost as the first against a monster, a shuffle after; each
// rises over the pad that played it. The score stays in view.
TEST(EffectsBonus, EarnedBonusesRiseOverThePad) {
  CombatHarness h(1, withEffects());
  EXPECT_EQ(textOf(h, fx::kScore), "Score : 0");
  h.playWord("AVENTURES");
  EXPECT_EQ(h.state().boost, 3);
  auto b = ofKind(h, fx::kBonus);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].text, fx::kBoostEarned);
  EXPECT_EQ(b[0].x, layout::kPadX);
  EXPECT_EQ(textOf(h, fx::kScore), "Score : 36");
  h.waitReady();
  h.playWord("AVENTURES");
  EXPECT_EQ(h.state().melange, 3);
  b = ofKind(h, fx::kBonus);
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b.back().text, fx::kShuffleEarned);
  EXPECT_EQ(b.back().x, layout::kPadX);
  EXPECT_EQ(textOf(h, fx::kScore), "Score : 72");

  // Spending a bonus earns nothing.
  const auto shown = ofKind(h, fx::kBonus).size();
  h.tap("bonusforce");
  h.tap("bonusmelanger");
  EXPECT_EQ(ofKind(h, fx::kBonus).size(), shown);
}

TEST(EffectsBonus, TheQuitPromptHidesTheLayer) {
  CombatHarness h(1, withEffects());
  EXPECT_FALSE(h.effects()->picture(h.game()).items.empty());
  auto texts = [&] {
    int n = 0;
    const DrawList pic = h.effects()->picture(h.game());
    for (std::size_t i = h.game().drawList().items.size(); i < pic.items.size(); ++i) ++n;
    return n;
  };
  EXPECT_GT(texts(), 0);
  h.key(kBackKey);
  ASSERT_EQ(h.state().pause, 1);
  EXPECT_EQ(texts(), 0);
}

// The dump shows the layer beside the game's record.
TEST(EffectsDump, ShowsTheEffects) {
  CombatHarness h(1, withEffects());
  h.setBoxes("AMC");
  h.spell("AMC");
  h.tap("fondattack");
  const std::string d = h.dump();
  EXPECT_NE(d.find("\"effects\":["), std::string::npos);
  EXPECT_NE(d.find("{\"kind\":\"refused\",\"text\":\"Mot inconnu\",\"frames_left\":45}"),
            std::string::npos)
      << d.substr(d.find("\"effects\""));
  EXPECT_NE(d.find("{\"kind\":\"score\",\"text\":\"Score : 0\",\"frames_left\":-1}"),
            std::string::npos);
  // Without the layer, no such member.
  CombatHarness plain;
  EXPECT_EQ(plain.dump().find("\"effects\""), std::string::npos);
}

// The first fight of a new player: spell, strike, take back (while the word has letters to
// take back); then never again.
TEST(EffectsHints, OneAtATimeAndOnlyOnce) {
  auto o = withEffects();
  CombatHarness h(1, o);
  EXPECT_EQ(textOf(h, fx::kHint), fx::kHintSpell);
  h.setBoxes("CHAT");
  h.spell("CHA");
  EXPECT_EQ(textOf(h, fx::kHint), fx::kHintSpell);
  h.spell("T");
  EXPECT_EQ(textOf(h, fx::kHint), fx::kHintAttack);
  // The word taken back: back to the first hint.
  h.click("minc");
  EXPECT_EQ(textOf(h, fx::kHint), fx::kHintSpell);
  h.playWord("CHAT");
  EXPECT_TRUE(h.effects()->settings().hintsDone);
  // The word row is empty: nothing to take back yet.
  EXPECT_TRUE(ofKind(h, fx::kHint).empty());
  h.waitReady();
  h.setBoxes("ARGENT");
  h.spell("A");
  EXPECT_TRUE(ofKind(h, fx::kHint).empty());
  h.spell("R");
  auto hint = ofKind(h, fx::kHint);
  ASSERT_EQ(hint.size(), 1u);
  EXPECT_EQ(hint[0].text, fx::kHintTakeBack);
  h.frames(200);  // it stays while the word does
  EXPECT_EQ(textOf(h, fx::kHint), fx::kHintTakeBack);
  h.spell("GE");
  // A tap on a word letter takes it back with those after it: learnt, the hint goes for good.
  h.click("minr");
  ASSERT_EQ(h.state().mot, "A");
  EXPECT_TRUE(ofKind(h, fx::kHint).empty());
  h.spell("RGENT");
  EXPECT_TRUE(ofKind(h, fx::kHint).empty());

  // The next fight, and the next run with the same save area: no hint.
  h.enter("roomcombat");
  EXPECT_TRUE(ofKind(h, fx::kHint).empty());
  o.saveDir = h.saveDir();
  CombatHarness again(1, o);
  EXPECT_TRUE(ofKind(again, fx::kHint).empty());
  EXPECT_EQ(textOf(again, fx::kScore), "Score : 0");
}

TEST(EffectsHints, AFightLeftEarlyTeachesAgainNextTime) {
  auto o = withEffects();
  CombatHarness h(1, o);
  h.setBoxes("CHAT");
  h.spell("CHAT");
  EXPECT_EQ(textOf(h, fx::kHint), fx::kHintAttack);
  h.enter("roomacceuil");
  EXPECT_TRUE(h.effects()->effects().empty());
  h.enter("roomcombat");
  EXPECT_EQ(textOf(h, fx::kHint), fx::kHintSpell);
  EXPECT_FALSE(h.effects()->settings().hintsDone);
}

// A whole first run, from launch, with and without the layer: the game's record and the
// sound it asks for are the same at every step.
TEST(EffectsRecord, AFirstRunIsTheSameWithTheLayer) {
  const auto path = sourceAssetsDir().parent_path() / "examples" / "screens" / "first_run.sim";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  const auto script = parseScript(text.str());
  auto run = [&](bool watched) {
    HarnessOptions o{.dataDir = sourceAssetsDir(), .seed = 7};
    o.effects = watched;
    Harness h(o);
    std::vector<std::string> seen;
    std::ostringstream out;
    auto r = runScript(h, script, out, [&](Harness& hh) { seen.push_back(record(hh)); });
    EXPECT_TRUE(r.ok) << r.error;
    seen.push_back(record(h));
    std::string sounds;
    for (auto& s : h.audio.log) sounds += s + "\n";
    seen.push_back(sounds);
    return seen;
  };
  const auto plain = run(false);
  const auto watched = run(true);
  ASSERT_EQ(plain.size(), watched.size());
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(watched[i], plain[i]) << "step " << i;
}

}  // namespace
}  // namespace tivlo
