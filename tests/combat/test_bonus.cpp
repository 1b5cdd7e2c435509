// The bonus buttons: the shuffle and its cool-down, the boost and its lamp, the counts drawn
// and saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/bonus.h"
#include "combat_helpers.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using combattest::savedCount;
using combattest::textsOf;

// One shuffle is left, so this covers both the tap that spends it and the tap that finds nothing
// to spend. The word is spelled first to show that a shuffle also clears it, down to its letters
// on screen and the pad.
TEST(Shuffle, ATapDealsAfreshAndSpendsOne) {
  CombatHarness h;
  h.state().melange = 1;
  h.setBoxes("CHAT");
  h.spell("CHAT");
  ASSERT_EQ(h.pad().image, kPadActive);
  // Entering the screen plays the same sound for its first deal, so the log is emptied for the
  // exact comparison below to see the tap alone.
  h.audio.log.clear();
  h.click("bonusmelanger");
  EXPECT_EQ(h.state().melange, 0);
  EXPECT_EQ(savedCount(h, names::kShuffleKey), 0);
  EXPECT_EQ(h.audio.log, std::vector<std::string>{"play soundmelanger"});
  EXPECT_EQ(h.state().mot, "");
  EXPECT_EQ(h.state().numero, 0);
  EXPECT_EQ(h.game().countFamily("minlettre"), 0);
  for (int slot = 1; slot <= 16; ++slot) EXPECT_TRUE(h.box(slot).full());
  EXPECT_EQ(h.pad().image, kPadInactive) << "the tap's own check found the word empty";
  EXPECT_FALSE(h.entity("note").visible);
  // None left: nothing happens.
  h.frames(100);
  // The hundred frames just run outlast the ninety-frame cool-down, so only the empty count can
  // refuse the next tap. The three images joined stand for the deal.
  const std::string before = h.box(1).dealtImage + h.box(2).dealtImage + h.box(3).dealtImage;
  h.audio.log.clear();
  h.click("bonusmelanger");
  EXPECT_TRUE(h.audio.log.empty());
  EXPECT_EQ(h.box(1).dealtImage + h.box(2).dealtImage + h.box(3).dealtImage, before);
}

TEST(Shuffle, AtMostOneShuffleInNinetyFrames) {
  struct Case {
    int gap;  // frames from the first tap to the second
    int shuffles;
  } cases[] = {{30, 1}, {89, 1}, {90, 2}, {120, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    CombatHarness h;
    h.state().melange = 5;
    h.tap("bonusmelanger");
    // The tap accounts for one frame of the gap: for 90, the tap's frame and 89 more put the
    // second tap on the first frame that may shuffle again.
    h.frames(c.gap - 1);
    h.tap("bonusmelanger");
    EXPECT_EQ(5 - h.state().melange, c.shuffles);
  }
}

// Holding repeats the shuffle at the cool-down's pace: 1, 1 + 90 = 91, 91 + 90 = 181. The next
// would fall on 271, past the end of the loop.
TEST(Shuffle, APressHeldTwoHundredFramesShufflesOnFrames1_91And181) {
  CombatHarness h;
  h.state().melange = 5;
  auto [x, y] = h.centre(h.entity("bonusmelanger"));
  h.down(x, y);
  std::vector<int> on;
  for (int f = 1; f <= 200; ++f) {
    const int before = h.state().melange;
    // One frame at a time, so that a drop in the count can be tied to the exact frame.
    h.frames(1);
    if (h.state().melange < before) on.push_back(f);
  }
  EXPECT_EQ(on, (std::vector<int>{1, 91, 181}));
  EXPECT_EQ(h.state().melange, 2);
  EXPECT_EQ(savedCount(h, names::kShuffleKey), 2);
}

TEST(Shuffle, WorksWhileTheHeroRuns) {
  CombatHarness h;
  h.playWord("AMI");
  ASSERT_EQ(h.state().attack, 0);
  const int left = h.state().melange;
  h.click("bonusmelanger");
  EXPECT_EQ(h.state().melange, left - 1);
}

TEST(Boost, TheLampGuardsAgainstAHeldPress) {
  CombatHarness h;
  ASSERT_EQ(h.state().boost, 2);
  ASSERT_FALSE(h.lampLit()) << "unlit when the screen opens";
  h.hold("bonusforce", 60);
  EXPECT_TRUE(h.lampLit());
  EXPECT_EQ(h.state().boost, 1);
  EXPECT_EQ(savedCount(h, names::kBoostKey), 1);
  h.click("bonusforce");
  EXPECT_EQ(h.state().boost, 1) << "a second tap while lit changes nothing";
  // The attack puts the lamp out and spends nothing more.
  h.playWord("CHAT");
  EXPECT_FALSE(h.lampLit());
  EXPECT_EQ(h.state().boost, 1);
  EXPECT_EQ(h.state().monscore, 19);
  h.click("bonusforce");
  EXPECT_TRUE(h.lampLit());
  EXPECT_EQ(h.state().boost, 0);
  h.untilHeroBack();
  // This second attack puts out the lamp lit by the last boost. Without it the next tap would be
  // refused by the lit lamp, not by the empty count.
  h.playWord("CHAT");
  h.click("bonusforce");
  EXPECT_FALSE(h.lampLit()) << "no boost left";
  EXPECT_EQ(h.state().boost, 0);
  EXPECT_EQ(savedCount(h, names::kBoostKey), 0);
}

TEST(Bonus, BothCountsAreDrawnAtTheirButtons) {
  CombatHarness h;
  h.state().melange = 7;
  h.state().boost = 3;
  h.key(kBackKey);  // drawn under the prompt too
  // The shuffle's count comes first and stands to the left. Two different numbers make a swap show
  // up.
  auto counts = textsOf(h.game(), "fontnbrebonus");
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].text, "7");
  EXPECT_EQ(counts[1].text, "3");
  EXPECT_LT(counts[0].x, counts[1].x);
  EXPECT_GT(counts[0].y, h.entity("bonusmelanger").y);
}

}  // namespace
}  // namespace tivlo
