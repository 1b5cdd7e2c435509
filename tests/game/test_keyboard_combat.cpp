// Desk play on the real combat screen: a word typed from the dealt letters and Enter plays it,
// Backspace takes the last letter back, Space shuffles.
#include <gtest/gtest.h>

#include <string>

#include "game/keyboard.h"
#include "sim/harness.h"
#include "state/game_state.h"
#include "tray/letters.h"

namespace tivlo {
namespace {

std::string dealtLetters(Harness& h) {
  std::string letters;
  for (int slot = 1; slot <= 16; ++slot)
    if (char c = letterOfBoxImage(h.entity("casevid" + std::to_string(slot)).image)) letters += c;
  return letters;
}

// Feeds the desk presses through the input feed, one logic frame at a time, until all are done.
void typeAndRun(Harness& h, DeskInput& in, const std::string& keys, int frames = 4) {
  for (char c : keys) {
    std::string name(1, c);
    if (c == '\n') name = "Return";
    if (c == '\b') name = "Backspace";
    auto p = deskPressForKey(name, false);
    ASSERT_TRUE(p) << name;
    in.deskPress(*p);
  }
  for (int i = 0; i < 2 * static_cast<int>(keys.size()) + frames; ++i)
    h.game().frame(in.next(h.game()));
}

struct DeskOnCombatScreen : ::testing::Test {
  Harness h{HarnessOptions{.seed = 7}};
  DeskInput in;
  void SetUp() override {
    h.state().chap = 1;
    h.enter("roomcombat");
    h.frames(2);
  }
};

TEST_F(DeskOnCombatScreen, ATypedWordAndEnterPlayIt) {
  const std::string word = h.bestWord(dealtLetters(h));
  ASSERT_GE(word.size(), 3u) << dealtLetters(h);
  typeAndRun(h, in, word);
  EXPECT_EQ(h.state().mot, word);
  typeAndRun(h, in, "\n");
  EXPECT_EQ(h.state().nbrmottrouver, 1);
  ASSERT_GE(h.state().tabmot.size(), 2u);
  EXPECT_EQ(h.state().tabmot[1], word);
}

TEST_F(DeskOnCombatScreen, BackspaceTakesTheLastLetterBack) {
  const std::string word = h.bestWord(dealtLetters(h));
  ASSERT_GE(word.size(), 3u);
  typeAndRun(h, in, word.substr(0, 3));
  ASSERT_EQ(h.state().mot, word.substr(0, 3));
  typeAndRun(h, in, "\b");
  EXPECT_EQ(h.state().mot, word.substr(0, 2));
  typeAndRun(h, in, "\b\b");
  EXPECT_EQ(h.state().mot, "");
  EXPECT_EQ(h.game().countFamily("minlettre"), 0);
}

TEST_F(DeskOnCombatScreen, ALetterNotDealtTypesNothing) {
  const std::string dealt = dealtLetters(h);
  char absent = 0;
  for (char c = 'A'; c <= 'Z' && !absent; ++c)
    if (dealt.find(c) == std::string::npos) absent = c;
  ASSERT_NE(absent, 0);
  typeAndRun(h, in, std::string(1, absent));
  EXPECT_EQ(h.state().mot, "");
}

}  // namespace
}  // namespace tivlo
