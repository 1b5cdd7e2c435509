// Entering the combat screen: what it holds and in which order, the resets, the bonus counts
// from bonus.ini, the chapter's title, backdrop, hero and monster, the music and the labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat_screen.h"
#include "combat_helpers.h"
#include "runtime/base64.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using combattest::combatOptions;
using combattest::textsOf;

// The whole list is compared, so an entity added, dropped or moved fails the test. It is read
// before the first frame, which is why it holds no hearts of the life gauge: these appear once the
// hero has updated.
TEST(CombatScreen, HoldsItsEntitiesInTheirOrderOfCreation) {
  CombatHarness h;
  std::vector<std::string> expected{"backcombat", "barriere1"};
  for (int slot = 1; slot <= 16; ++slot) expected.push_back("casevid" + std::to_string(slot));
  for (const char* n : {"fondattack", "note", "bonusmelanger", "bonusforce", "voyantboost",
                        "tivlorepos", "monstre1", "quitter", "oui", "non"})
    expected.push_back(n);
  std::vector<std::string> names;
  for (Entity* e : h.game().entities()) names.push_back(e->name());
  EXPECT_EQ(names, expected);
}

TEST(CombatScreen, EntryResetsTheChapterAfterEveryCreateHandler) {
  // The plain harness does not enter the combat screen by itself, which leaves room to spoil the
  // state first. Each value set below differs from the one expected after entry, so a reset left
  // out cannot pass unnoticed.
  Harness h(combatOptions());
  GameState& s = h.state();
  // Left over from an earlier fight.
  s.chap = 1;
  s.mot = "VIEUX";
  s.numero = 5;
  s.poscase = 9;
  s.son = 3;
  s.pause = 1;
  s.attack = 0;
  s.tivlo_attack = 12;
  s.motniveau = 4;
  s.monscore = 480;
  s.nbrmottrouver = 2;
  // Index 0 is an empty placeholder and the words found start at 1, so two words make three
  // entries. The reset must therefore leave one empty string, not an empty list.
  s.tabmot = {"", "UN", "DEUX"};
  h.enter("roomcombat");
  EXPECT_EQ(s.mot, "");
  EXPECT_EQ(s.numero, 0);
  EXPECT_EQ(s.poscase, 0);
  EXPECT_EQ(s.son, 0);
  EXPECT_EQ(s.pause, 0);
  EXPECT_EQ(s.attack, 1);
  EXPECT_EQ(s.tivlo_attack, 1);
  EXPECT_EQ(s.motniveau, 0);
  EXPECT_EQ(s.monscore, 0);
  EXPECT_EQ(s.nbrmottrouver, 0);
  EXPECT_EQ(s.tabmot, std::vector<std::string>{""});
  // The deal ran last: the boxes' create handlers did not wipe its letters.
  for (int slot = 1; slot <= 16; ++slot) {
    auto* box = boxOfSlot(h.game(), slot);
    ASSERT_NE(box, nullptr);
    // A nonzero letter means the image is that of a letter, not of an empty box. The next check
    // adds that the box shows the letter it was dealt.
    EXPECT_NE(letterOfBoxImage(box->dealtImage), 0) << "slot " << slot;
    EXPECT_EQ(box->image, box->dealtImage);
  }
  EXPECT_EQ(h.game().countFamily("minlettre"), 0);
}

// With no bonus.ini to read, entry gives two of each and writes the file at once, before a bonus
// is used.
TEST(CombatScreen, AFreshInstallStartsWithTwoBoostsAndTwoShuffles) {
  CombatHarness h;
  EXPECT_EQ(h.state().boost, 2);
  EXPECT_EQ(h.state().melange, 2);
  const std::string saved = h.readSaved("bonus.ini");
  EXPECT_NE(saved.find("boost"), std::string::npos) << saved;
  EXPECT_NE(saved.find("tri"), std::string::npos) << saved;
  KeyValueFiles& f = h.game().files();
  f.open(names::kBonusFile);
  // The fallback "-" is no base64 text, so a missing key cannot pass for a saved count.
  EXPECT_EQ(f.readText(names::kBonusSection, names::kBoostKey, "-"), base64Encode("2"));
  EXPECT_EQ(f.readText(names::kBonusSection, names::kShuffleKey, "-"), base64Encode("2"));
  f.close();
  // The checks above encode their expected value with the game's own function and would follow it
  // if it changed. This one fixes the result: "2" is the byte 00110010, split into 001100 (12, M)
  // and 10 padded to 100000 (32, g), then two padding signs.
  EXPECT_EQ(base64Encode("2"), "Mg==");
}

// The starting gift of two depends on the file being absent, not the key. Once the file exists, a
// missing key or section counts as zero, and the file keeps its text to the byte.
TEST(CombatScreen, CountsComeFromTheFileAsTheyStand) {
  struct Case {
    std::string file;
    int boost, melange;
    const char* why;
  } cases[] = {
      {"[bonus]\nboost=" + base64Encode("4") + "\n", 4, 0, "no key tri: no shuffle"},
      {"[bonus]\nboost=" + base64Encode("1") + "\ntri=" + base64Encode("10") + "\n", 1, 10,
       "two digits"},
      {"[autre]\nx=1\n", 0, 0, "no section"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Harness h(combatOptions());
    // Written before entry, because entering the screen is what reads the counts.
    h.writeSaved("bonus.ini", c.file);
    h.state().chap = 1;
    h.enter("roomcombat");
    EXPECT_EQ(h.state().boost, c.boost);
    EXPECT_EQ(h.state().melange, c.melange);
    EXPECT_EQ(h.readSaved("bonus.ini"), c.file) << "a file that exists is not rewritten";
  }
}

TEST(CombatScreen, EachChapterHasItsTitleBackdropHeroAndFirstMonster) {
  struct Row {
    int chap;
    const char* title;
    const char* backdrop;
    int heroLife;
    // Five monster numbers to a chapter, this being the first of them: 5 * (chap - 1) + 1, so
    // chapter 10 opens with 5 * 9 + 1 = 46.
    const char* monster;
    double monsterLife;
  } rows[] = {
      {1, "Chapitre 01", "spr_back1", 2, "monstre1", 2},
      {2, "Chapitre 02", "spr_back2", 3, "monstre6", 4},
      {3, "Chapitre 03", "spr_back3", 3, "monstre11", 4},
      {4, "Chapitre 04", "spr_back1", 3, "monstre16", 4},
      {5, "Chapitre 05", "spr_back4", 4, "monstre21", 6},
      {6, "Chapitre 06", "spr_back3", 4, "monstre26", 6},
      {7, "Chapitre 07", "spr_back1", 4, "monstre31", 6},
      {8, "Chapitre 08", "spr_back2", 5, "monstre36", 8},
      {9, "Chapitre 09", "spr_back3", 5, "monstre41", 8},
      {10, "Chapitre 10", "spr_back4", 5, "monstre46", 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.chap);
    // A new harness for each row, so no chapter inherits life, monster or backdrop from the one
    // before.
    CombatHarness h(r.chap);
    // All of it stands before the first frame.
    EXPECT_EQ(h.state().nomchap, r.title);
    EXPECT_EQ(h.entity("backcombat").image, r.backdrop);
    EXPECT_EQ(h.hero().vie, r.heroLife);
    // Counted by family because the name changes with the chapter. A single monster also leaves no
    // doubt about which one is fetched next.
    ASSERT_EQ(h.game().countFamily("monstre"), 1);
    Monster& m = h.monster();
    EXPECT_EQ(m.name(), r.monster);
    EXPECT_EQ(m.image, "spr_" + std::string(r.monster));
    EXPECT_EQ(m.vie, r.monsterLife);
    EXPECT_DOUBLE_EQ(m.x, h.game().sx(408));
    EXPECT_EQ(m.rotation, 0);
    EXPECT_EQ(m.attack, 0);
    EXPECT_EQ(h.state().motniveau, 0);
    // The title is looked for among the drawn texts, so a frame has to run first.
    h.frames(1);
    auto title = textsOf(h.game(), "fontnomchapitre");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].text, r.title);
  }
}

TEST(CombatScreen, ChapterOneKeepsTheBackdropItIsCreatedWith) {
  // An empty name means that the chapter asks for no change, and the backdrop keeps its creation
  // image. The chapter table expects spr_back1 for chapter 1, so the two must agree.
  EXPECT_EQ(backdropOf(1), "");
  CombatHarness h(1);
  EXPECT_EQ(h.entity("backcombat").image, kFirstBackdrop);
}

TEST(CombatScreen, MusicAndTheFirstDealOnEntry) {
  Harness h(combatOptions());
  // The music of another screen is left playing so that entry has something to stop. The log is
  // then cleared, or this call would be its first line.
  h.audio.play("soundprincipal", true);
  h.audio.log.clear();
  h.state().chap = 1;
  h.enter("roomcombat");
  EXPECT_FALSE(h.audio.isPlaying("soundprincipal"));
  EXPECT_EQ(h.audio.copiesPlaying("soundcombat"), 1);
  EXPECT_EQ(h.audio.timesPlayed("soundmelanger"), 1);
  // First and last lines of the log pin the order: the old music stops before anything else
  // sounds, and the deal comes after the fight music has been seen to.
  EXPECT_EQ(h.audio.log.front(), "stop soundprincipal");
  EXPECT_EQ(h.audio.log.back(), "play soundmelanger");
  // Entering again while the fight music plays keeps one copy of it.
  h.enter("roomcombat");
  EXPECT_EQ(h.audio.copiesPlaying("soundcombat"), 1);
  // The deal's sound is counted over both entries, as the log was not cleared between them: each
  // entry deals again, while the music is not started twice.
  EXPECT_EQ(h.audio.timesPlayed("soundmelanger"), 2);
}

TEST(CombatScreen, LabelsShowUnlessThePromptIsOpen) {
  CombatHarness h;
  h.frames(1);
  auto attack = textsOf(h.game(), "fontattack");
  ASSERT_EQ(attack.size(), 1u);
  EXPECT_EQ(attack[0].text, "ATTAQUE");
  EXPECT_DOUBLE_EQ(attack[0].x, h.game().middleX());
  EXPECT_EQ(attack[0].align, Align::Center);
  auto heads = textsOf(h.game(), "fonttitremottrouver");
  ASSERT_EQ(heads.size(), 2u);
  for (auto& d : heads) EXPECT_EQ(d.text, "MOTS TROUVES");
  // One heading for each column of words, the left one drawn first.
  EXPECT_LT(heads[0].x, h.game().middleX());
  EXPECT_GT(heads[1].x, h.game().middleX());

  // The back key opens the quit prompt. Its question shares the chapter title's font, so a single
  // text left in that font means the title is hidden too.
  h.key(kBackKey);
  EXPECT_TRUE(textsOf(h.game(), "fontattack").empty());
  EXPECT_TRUE(textsOf(h.game(), "fonttitremottrouver").empty());
  EXPECT_TRUE(textsOf(h.game(), "fontnomchapitre").size() == 1u)
      << "only the prompt's question, in the title's font";
}

}  // namespace
}  // namespace tivlo
