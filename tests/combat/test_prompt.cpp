// The quit prompt: the back key opens it, yes leaves, no closes it, each at its moment in the
// frame; the fight goes on beneath it.
#include <gtest/gtest.h>

#include <string>

#include "combat_helpers.h"
#include "state/game_state.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using combattest::textsOf;

bool promptShown(CombatHarness& h) {
  const bool q = h.entity("quitter").visible;
  EXPECT_EQ(h.entity("oui").visible, q);
  EXPECT_EQ(h.entity("non").visible, q);
  return q;
}
bool questionDrawn(CombatHarness& h) {
  for (auto& d : textsOf(h.game(), "fontnomchapitre"))
    if (d.text == "Voulez vous quitter la partie?") return true;
  return false;
}

TEST(QuitPrompt, ClosedWhenTheScreenOpensAndItsButtonsDeaf) {
  CombatHarness h;
  EXPECT_FALSE(promptShown(h));
  h.click("oui");
  h.click("non");
  EXPECT_EQ(h.game().screenName(), "roomcombat");
  EXPECT_EQ(h.state().pause, 0);
  EXPECT_FALSE(questionDrawn(h));
}

TEST(QuitPrompt, TheBackKeyOpensItOnItsOwnFrame) {
  CombatHarness h;
  h.key(kBackKey);
  EXPECT_EQ(h.state().pause, 1);
  EXPECT_TRUE(promptShown(h));
  EXPECT_TRUE(questionDrawn(h));
  // Held on, or pressed again: nothing more.
  h.keyDown(kBackKey);
  h.frames(10);
  h.keyUp(kBackKey);
  h.key(kBackKey);
  EXPECT_EQ(h.state().pause, 1);
}

TEST(QuitPrompt, APressOnTheFrameTheKeyGoesDownIsIgnored) {
  for (const char* button : {"oui", "non"}) {
    SCOPED_TRACE(button);
    CombatHarness h;
    auto [x, y] = h.centre(h.entity(button));
    h.keyDown(kBackKey);
    h.down(x, y);
    h.frames(1);
    EXPECT_EQ(h.state().pause, 1);
    EXPECT_EQ(h.game().screenName(), "roomcombat") << "oui was still hidden";
    // Held on, the press answers from the next frame.
    h.frames(1);
    if (std::string(button) == "oui") {
      EXPECT_EQ(h.game().screenName(), "roomacceuil");
    } else {
      EXPECT_EQ(h.state().pause, 0);
      EXPECT_FALSE(promptShown(h));
    }
  }
}

TEST(QuitPrompt, NoClosesItAndTheOverlaysComeBackOnThatFrame) {
  CombatHarness h;
  h.key(kBackKey);
  ASSERT_TRUE(textsOf(h.game(), "fontattack").empty());
  h.tap("non");
  EXPECT_EQ(h.state().pause, 0);
  EXPECT_FALSE(promptShown(h));
  EXPECT_FALSE(questionDrawn(h));
  EXPECT_EQ(textsOf(h.game(), "fontattack").size(), 1u);
  EXPECT_EQ(textsOf(h.game(), "fontnomchapitre").size(), 1u);
  // The press held on is ignored, and the back key opens it again.
  h.hold("non", 5);
  EXPECT_EQ(h.state().pause, 0);
  h.key(kBackKey);
  EXPECT_EQ(h.state().pause, 1);
}

TEST(QuitPrompt, YesLeavesForTheWelcomeScreenAndTheNextFightStartsClosed) {
  CombatHarness h;
  h.key(kBackKey);
  h.audio.log.clear();
  const std::string bonus = h.readSaved("bonus.ini");
  h.tap("oui");
  EXPECT_EQ(h.game().screenName(), "roomacceuil");
  EXPECT_EQ(h.state().pause, 1) << "until the next fight";
  EXPECT_TRUE(h.audio.log.empty()) << "no sound played or stopped";
  EXPECT_EQ(h.readSaved("bonus.ini"), bonus);
  h.state().chap = 1;
  h.enter("roomcombat");
  EXPECT_EQ(h.state().pause, 0);
  EXPECT_FALSE(promptShown(h));
}

TEST(QuitPrompt, TheFightGoesOnBeneathIt) {
  CombatHarness h;
  h.key(kBackKey);
  // Words, checks, attacks and bonuses all answer.
  h.playWord("CHAT");
  EXPECT_EQ(h.state().nbrmottrouver, 1);
  EXPECT_EQ(h.state().attack, 0);
  h.click("bonusforce");
  EXPECT_TRUE(h.lampLit());
  // The hero lands his blow, the monster strikes back, and a strike with one life left ends
  // the game while the prompt shows.
  h.untilHeroBack();
  EXPECT_EQ(h.monster().rotation, -75);
  h.hero().vie = 1;
  for (int n = 0; n < 200 && h.game().screenName() == "roomcombat"; ++n) h.frames(1);
  EXPECT_EQ(h.game().screenName(), "roomover");
}

}  // namespace
}  // namespace tivlo
