// Spelling the word: taps, held presses and slides on the boxes, taking letters back, and the
// word's invariants after every step.
#include <gtest/gtest.h>

#include <string>

#include "../combat/combat_helpers.h"
#include "state/game_state.h"
#include "tray/layout.h"
#include "tray/word_letter.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;

// The word letters on screen, by place: the letter each shows and the slot it came from.
struct Placed {
  char letter;
  int num, pos;
  bool operator==(const Placed&) const = default;
};
std::vector<Placed> wordRow(Harness& h) {
  std::vector<Placed> out;
  for (Entity* e : h.game().entities())
    if (auto* w = dynamic_cast<WordLetter*>(e)) out.push_back({w->letter(), w->num, w->pos});
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.num < b.num; });
  return out;
}

// Every box is empty exactly when a word letter came from it; numero, mot and the row agree.
void expectWordConsistent(CombatHarness& h) {
  const GameState& s = h.state();
  const auto row = wordRow(h);
  ASSERT_EQ(static_cast<int>(row.size()), s.numero);
  ASSERT_EQ(s.mot.size(), row.size());
  for (std::size_t i = 0; i < row.size(); ++i) {
    EXPECT_EQ(row[i].num, static_cast<int>(i) + 1);
    EXPECT_EQ(row[i].letter, s.mot[i]);
    EXPECT_EQ(letterOfBoxImage(h.box(row[i].pos).dealtImage), row[i].letter);
  }
  for (int slot = 1; slot <= 16; ++slot) {
    const bool out =
        std::any_of(row.begin(), row.end(), [&](const Placed& p) { return p.pos == slot; });
    EXPECT_EQ(h.box(slot).full(), !out) << "slot " << slot;
    if (!out) {
      EXPECT_EQ(h.box(slot).image, h.box(slot).dealtImage);
    } else {
      EXPECT_EQ(h.box(slot).image, kEmptyBoxImage);
    }
  }
}

TEST(WordComposition, ATapGivesTheBoxLetterToTheWord) {
  CombatHarness h;
  h.setBoxes("XEXX");
  h.audio.log.clear();
  h.tap("casevid2");
  const GameState& s = h.state();
  EXPECT_EQ(s.mot, "E");
  EXPECT_EQ(s.numero, 1);
  EXPECT_EQ(s.poscase, 2);
  EXPECT_EQ(s.son, 3);
  EXPECT_EQ(h.box(2).image, kEmptyBoxImage);
  EXPECT_EQ(h.box(2).letter, "E");
  EXPECT_EQ(h.box(2).dealtImage, "spr_lettee");  // the box still knows its letter
  Entity& mine = h.entity("mine");
  EXPECT_EQ(mine.family(), "minlettre");
  EXPECT_EQ(mine.image, "spr_mine");
  EXPECT_DOUBLE_EQ(mine.x, h.game().sx(19.2));
  EXPECT_DOUBLE_EQ(mine.y, h.game().sy(layout::kWordRowY));
  EXPECT_DOUBLE_EQ(mine.scaleX, 0.6);
  EXPECT_DOUBLE_EQ(mine.scaleY, 0.7);
  EXPECT_EQ(h.audio.timesPlayed("clicklettre"), 1);
  expectWordConsistent(h);
}

TEST(WordComposition, AHeldPressAddsTheLetterOnce) {
  CombatHarness h;
  h.setBoxes("C");
  h.audio.log.clear();
  h.hold("casevid1", 25);
  EXPECT_EQ(h.state().mot, "C");
  EXPECT_EQ(h.game().count("minc"), 1);
  EXPECT_EQ(h.audio.timesPlayed("clicklettre"), 1);
  expectWordConsistent(h);
}

TEST(WordComposition, TappingAnEmptyBoxDoesNothing) {
  CombatHarness h;
  h.setBoxes("CH");
  h.click("casevid1");
  h.audio.log.clear();
  h.click("casevid1");
  EXPECT_EQ(h.state().mot, "C");
  EXPECT_EQ(h.state().son, 3);
  EXPECT_EQ(h.audio.timesPlayed("clicklettre"), 0);
  expectWordConsistent(h);
}

TEST(WordComposition, SlidingAddsEachFullBoxInTheOrderReachedAndBackOverAWordLetter) {
  CombatHarness h;
  h.setBoxes("CHAT");
  auto at = [&](const std::string& n) { return h.centre(h.entity(n)); };
  auto [x1, y1] = at("casevid1");
  h.down(x1, y1);
  h.frames(1);
  for (const char* n : {"casevid4", "casevid3", "casevid2"}) {
    auto [x, y] = at(n);
    h.move(x, y);
    h.frames(2);  // two frames on each: still one letter each
  }
  EXPECT_EQ(h.state().mot, "CTAH");
  expectWordConsistent(h);
  // Onward onto the word row: the third word letter and the one after it go back.
  auto [wx, wy] = h.centre(*h.game().find("mina"));
  h.move(wx, wy);
  h.frames(1);
  h.up();
  h.frames(1);
  EXPECT_EQ(h.state().mot, "CT");
  EXPECT_EQ(h.state().numero, 2);
  expectWordConsistent(h);
}

// Five letters, then a tap on the k-th word letter: the first k - 1 stay.
TEST(WordComposition, TakingBackTheKthOfFiveLetters) {
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("k = " + std::to_string(k));
    CombatHarness h;
    h.setBoxes("CHIEN");
    h.spell("CHIEN");
    h.audio.log.clear();
    const std::string kind = wordLetterKind("CHIEN"[static_cast<std::size_t>(k - 1)]);
    h.click(kind);
    EXPECT_EQ(h.state().mot, std::string("CHIEN").substr(0, static_cast<std::size_t>(k - 1)));
    EXPECT_EQ(h.state().numero, k - 1);
    EXPECT_EQ(h.state().son, 3);
    EXPECT_TRUE(h.audio.log.empty()) << "taking back plays no sound";
    expectWordConsistent(h);
    // The next letter tapped takes place k.
    h.click("casevid5");
    EXPECT_EQ(h.state().mot.back(), 'N');
    EXPECT_EQ(h.entity("minn").x, h.game().sx(layout::wordPlaceX(k)));
    expectWordConsistent(h);
  }
}

TEST(WordComposition, ALetterTakenBackJoinsTheWordAtItsNewEnd) {
  CombatHarness h;
  h.setBoxes("CHAT");
  h.spell("CHAT");
  h.click("minh");  // back go H, A and T
  h.click("casevid4");
  h.click("casevid2");
  EXPECT_EQ(h.state().mot, "CTH");
  expectWordConsistent(h);
}

TEST(WordComposition, SixteenTapsFillTheRow) {
  CombatHarness h;
  for (int slot = 1; slot <= 16; ++slot) h.click("casevid" + std::to_string(slot));
  EXPECT_EQ(h.state().numero, 16);
  EXPECT_EQ(h.state().mot.size(), 16u);
  for (int slot = 1; slot <= 16; ++slot) EXPECT_FALSE(h.box(slot).full());
  double last = 0;
  for (Entity* e : h.game().entities())
    if (auto* w = dynamic_cast<WordLetter*>(e); w && w->num == 16) last = w->x;
  EXPECT_DOUBLE_EQ(last, h.game().sx(19.2 + 15 * 38.4));
  expectWordConsistent(h);
  h.click("casevid7");  // every box empty: nothing more
  EXPECT_EQ(h.state().numero, 16);
}

TEST(WordComposition, EmptyingTheWordGivesEveryLetterBack) {
  CombatHarness h;
  h.setBoxes("CHAT");
  h.spell("CHAT");
  clearWordLetters(h.game());
  EXPECT_EQ(h.game().countFamily("minlettre"), 0);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(h.box(slot).full());
  EXPECT_EQ(h.state().mot, "CHAT") << "the word itself is the caller's";
}

}  // namespace
}  // namespace tivlo
