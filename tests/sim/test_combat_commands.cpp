// Playing the combat screen from the harness and from tivlo-sim scripts: spell, play-best,
// wait-ready, play-until, and the example scripts kept in examples/combat.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../combat/combat_helpers.h"
#include "sim/script.h"
#include "state/game_state.h"
#include "tray/word_letter.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;

// The slot each word letter came from, in the word's order.
std::vector<int> slotsOfWord(Harness& h) {
  // Entities need not come in the word's order, so each letter's num, counted from 1, picks its
  // place. The vector is sized from numero, and at() throws if a letter's num does not fit that
  // count.
  std::vector<int> slots(static_cast<std::size_t>(h.state().numero));
  for (Entity* e : h.game().entities())
    if (auto* w = dynamic_cast<WordLetter*>(e))
      slots.at(static_cast<std::size_t>(w->num - 1)) = w->pos;
  return slots;
}

// CAATHA fills slots 1 to 6. T is only in 4, the first A is in 2, C is in 1, and the second A
// falls to 3 because 2 is already used.
TEST(Spell, TapsTheLowestFullSlotOfEachLetterInTurn) {
  CombatHarness h;
  h.setBoxes("CAATHA");
  h.spell("TACA");
  EXPECT_EQ(h.state().mot, "TACA");
  EXPECT_EQ(slotsOfWord(h), (std::vector<int>{4, 2, 1, 3}));
  EXPECT_EQ(h.state().son, 3) << "TACA is no word";
  h.spell("A");  // slots 2 and 3 are out: the A of slot 6
  EXPECT_EQ(slotsOfWord(h).back(), 6);
}

// If the taps ran together as one held press, the later letters would be missed and the pad would
// not turn active for CHAT.
TEST(Spell, EachTapIsANewPressSoTheWordIsChecked) {
  CombatHarness h;
  h.setBoxes("CHAT");
  h.spell("CHAT");
  EXPECT_EQ(h.pad().image, kPadActive);
}

// T and A are free in both refused words, yet neither is tapped: the whole word is checked before
// the first tap. The unchanged frame count shows that not even one frame was run.
TEST(Spell, RefusesLettersThatAreNotOnTheBoxesAndTapsNothing) {
  CombatHarness h;
  h.setBoxes("CHATOOOOOOOOOOOO");
  h.spell("CH");
  const auto frames = h.game().frameCount();
  EXPECT_THROW(h.spell("TAC"), std::runtime_error) << "the C is in the word already";
  EXPECT_THROW(h.spell("TAZ"), std::runtime_error);
  EXPECT_EQ(h.state().mot, "CH");
  EXPECT_EQ(h.game().frameCount(), frames);
}

// The S in slot 9 makes CHATS possible, so the shorter CHAT must not be chosen. When the boxes
// hold no word, the script reports failure in its result.
TEST(SpellBest, SpellsTheLongestWordAndLeavesItUnplayed) {
  CombatHarness h;
  h.setBoxes("CHATXXXXSXXXXXXX");
  std::ostringstream out;
  const ScriptResult r = runScript(h, parseScript("spell-best\n"), out);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(h.state().mot, "CHATS");
  EXPECT_EQ(h.pad().image, kPadActive);
  EXPECT_EQ(h.state().nbrmottrouver, 0) << "not played";
  h.setBoxes("XXXXXXXXXXXXXXXX");
  EXPECT_FALSE(runScript(h, parseScript("spell-best\n"), out).ok);
}

TEST(PlayBest, PlaysTheLongestWordTheBoxesSpell) {
  CombatHarness h;
  h.setBoxes("CHATXXXXSXXXXXXX");
  // These two letters hold the only A, so CHATS can be spelled only once they are back on the
  // boxes.
  h.spell("AX");  // taken back first
  EXPECT_EQ(h.playBest(), "CHATS");
  // tabmot starts with an empty entry, so the first word played stands at index 1.
  EXPECT_EQ(h.state().tabmot, (std::vector<std::string>{"", "CHATS"}));
  EXPECT_EQ(h.state().attack, 0);
  EXPECT_EQ(h.hero().image, "spr_attaque1");
}

TEST(PlayBest, RefusesBoxesThatSpellNoWord) {
  CombatHarness h;
  h.setBoxes("XXXXXXXXXXXXXXXX");
  EXPECT_THROW(h.playBest(), std::runtime_error);
  EXPECT_EQ(h.state().nbrmottrouver, 0);
}

// Playing a word sets the state's attack to 0; the wait lasts until it is 1 again, after the
// monster's blow. A second call finds nothing to wait for and returns 0.
TEST(WaitReady, UntilTheMonsterHasStruckAndWaits) {
  CombatHarness h;
  h.setBoxes("CHAT");
  h.playBest();
  const int n = h.waitReady();
  EXPECT_GT(n, 100);
  EXPECT_EQ(h.hero().vie, 1) << "struck once";
  EXPECT_EQ(h.state().attack, 1);
  EXPECT_EQ(h.monster().attack, 0);
  EXPECT_EQ(h.waitReady(), 0) << "ready already";
}

// A file that cannot be opened gives an empty text and no error, which is why runExample checks
// for emptiness.
std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(CombatScript, CommandsAndTheirErrors) {
  CombatHarness h;
  std::ostringstream out;
  // The scripts share one harness, so each goes on from the screen and word the one before it
  // left.
  auto run = [&](const std::string& text) { return runScript(h, parseScript(text), out); };
  EXPECT_TRUE(run("seed 5\nscreen roomcombat\nexpect-screen roomcombat\n").ok);
  h.setBoxes("CHATXXXXXXXXXXXX");
  auto r = run("spell CHAT\nplay-best\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(h.state().tabmot.back(), "CHAT");
  r = run("wait-ready\n\nspell QQQ\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.substr(0, 7), "line 3:") << r.error;
  r = run("expect-screen roomfin\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("not roomfin"), std::string::npos) << r.error;
  EXPECT_FALSE(run("seed x\n").ok);
  EXPECT_FALSE(run("play-until nowhere 3\n").ok);
}

// The examples run against the game's own dictionary, as tivlo-sim runs them.
std::string runExample(const std::string& name, Harness& h) {
  // The examples folder stands beside the assets folder, hence the step up to the parent.
  const auto path = sourceAssetsDir().parent_path() / "examples" / "combat" / name;
  const std::string text = readText(path);
  EXPECT_FALSE(text.empty()) << path;
  std::ostringstream out;
  auto r = runScript(h, parseScript(text), out);
  EXPECT_TRUE(r.ok) << r.error;
  return out.str();
}

TEST(CombatExamples, PlayAWord) {
  HarnessOptions o;
  o.dataDir = sourceAssetsDir();
  Harness h(o);
  const std::string dumps = runExample("play-a-word.sim", h);
  EXPECT_EQ(h.state().tabmot, (std::vector<std::string>{"", "BAVEUSE"}));
  EXPECT_EQ(h.state().monscore, 28);
  // The boxes emptied by the seven letters of BAVEUSE must be filled again by the script's end.
  for (int slot = 1; slot <= 16; ++slot) EXPECT_TRUE(boxOfSlot(h.game(), slot)->full());
  // The last of the example's dumps, one a line.
  std::istringstream lines(dumps);
  std::string line, last;
  while (std::getline(lines, line)) last = line;
  // The dump leaves out the empty first entry of tabmot, so it shows one word where the state
  // holds two strings.
  EXPECT_EQ(Json::parse(last)["state"]["tabmot"], Json::array({"BAVEUSE"}));
}

TEST(CombatExamples, FightChapterOne) {
  HarnessOptions o;
  o.dataDir = sourceAssetsDir();
  Harness h(o);
  runExample("fight-chapter-1.sim", h);
  ASSERT_EQ(h.game().screenName(), "roomcontinuer");
  // Read before the tap below, which starts the next chapter and sets the count back to 0.
  EXPECT_GE(h.state().nbrmottrouver, 5);
  // On to chapter 2, set up afresh but for the bonus counts, which bonus.ini carried over.
  ASSERT_NE(h.tryEntity("ouicontinuer"), nullptr);
  // Kept from before the tap, to compare with the counts that chapter 2 starts with.
  const int boost = h.state().boost, melange = h.state().melange;
  h.tap("ouicontinuer");
  ASSERT_EQ(h.game().screenName(), "roomcombat");
  EXPECT_EQ(h.state().nomchap, "Chapitre 02");
  EXPECT_EQ(h.entity("backcombat").image, "spr_back2");
  EXPECT_EQ(h.game().findFamily("monstre")->name(), "monstre6");
  EXPECT_EQ(h.state().monscore, 0);
  EXPECT_EQ(h.state().nbrmottrouver, 0);
  EXPECT_EQ(h.state().boost, boost);
  EXPECT_GE(h.state().melange, melange) << "an advert reward may have added one";
}

}  // namespace
}  // namespace tivlo
