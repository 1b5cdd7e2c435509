// The word check on the attack pad: only on new presses, the dictionary's answer on the pad
// and the marker, bonmot for a changed word that becomes valid, and the rating by length.
#include <gtest/gtest.h>

#include <string>

#include "../combat/combat_helpers.h"
#include "state/game_state.h"
#include "tray/word_check.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using combattest::textsOf;

bool padActive(CombatHarness& h) { return h.pad().image == kPadActive; }
bool noteShown(CombatHarness& h) { return h.entity("note").visible; }

TEST(WordCheck, TheScreenOpensWithTheInactivePadAndNoMarker) {
  CombatHarness h;
  EXPECT_EQ(h.pad().image, kPadInactive);
  EXPECT_FALSE(noteShown(h));
  h.frames(1);
  EXPECT_TRUE(textsOf(h.game(), "fontnote").empty());
}

TEST(WordCheck, WhatTheDictionarySaysOfAWord) {
  struct Case {
    const char* word;
    bool valid;
    const char* why;
  } cases[] = {
      {"CHAT", true, "a word of the dictionary"},
      {"CHA", false, "not in the dictionary"},
      {"OU", false, "two letters are never looked up, though the dictionary holds them"},
      {"FAUX", false, "its key holds \"false\""},
      {"VRAI", true, "any other value makes a word, \"0\" too"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + ": " + c.why);
    CombatHarness h;
    h.setBoxes(c.word);
    h.spell(c.word);
    EXPECT_EQ(padActive(h), c.valid);
    EXPECT_EQ(noteShown(h), c.valid);
    EXPECT_EQ(h.state().son, c.valid ? 0 : 3);
  }
}

TEST(WordCheck, RunsOnlyOnNewPresses) {
  CombatHarness h;
  h.setBoxes("CHAT");
  // Spelled by one press sliding over the boxes: only its first frame is a new press.
  auto [x, y] = h.centre(h.entity("casevid1"));
  h.down(x, y);
  h.frames(1);
  for (int slot = 2; slot <= 4; ++slot) {
    auto [sx, sy] = h.centre(h.entity("casevid" + std::to_string(slot)));
    h.move(sx, sy);
    h.frames(1);
  }
  h.up();
  h.frames(3);
  EXPECT_EQ(h.state().mot, "CHAT");
  EXPECT_FALSE(padActive(h)) << "the slide added letters that nobody looked up";
  EXPECT_EQ(h.audio.timesPlayed("bonmot"), 0);
  h.tapGround();
  EXPECT_TRUE(padActive(h));
  EXPECT_TRUE(noteShown(h));
  EXPECT_EQ(h.audio.timesPlayed("bonmot"), 1);
}

TEST(WordCheck, BonmotOnlyWhenAChangedWordBecomesValid) {
  CombatHarness h;
  h.setBoxes("CHATSX");
  struct Step {
    const char* action;  // a box to tap, a word letter to take back, or "ground"
    const char* mot;
    bool valid;
    int bonmots;  // played so far
  } steps[] = {
      // clang-format off
      {"casevid1", "C", false, 0},      {"casevid2", "CH", false, 0},
      {"casevid3", "CHA", false, 0},    {"casevid4", "CHAT", true, 1},
      {"ground", "CHAT", true, 1},      // the same word again: no sound
      {"ground", "CHAT", true, 1},      {"casevid5", "CHATS", true, 2},
      {"mins", "CHAT", true, 3},        // changed back to a valid word: again
      {"casevid6", "CHATX", false, 3},  {"minx", "CHAT", true, 4},
      // clang-format on
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(std::string(st.action) + " -> " + st.mot);
    if (std::string(st.action) == "ground") {
      h.tapGround();
    } else {
      h.click(st.action);
    }
    EXPECT_EQ(h.state().mot, st.mot);
    EXPECT_EQ(padActive(h), st.valid);
    EXPECT_EQ(noteShown(h), st.valid);
    EXPECT_EQ(h.audio.timesPlayed("bonmot"), st.bonmots);
  }
}

TEST(WordCheck, RatingByLength) {
  struct Band {
    int from, to;
    const char* rating;
  } bands[] = {{3, 6, "BIEN"},
               {7, 8, "TRES BIEN"},
               {9, 10, "EXCELLENT"},
               {11, 12, "GENIAL"},
               {13, 16, "INCROYABLE"}};
  for (const Band& b : bands) {
    for (int n = b.from; n <= b.to; ++n) {
      SCOPED_TRACE(n);
      EXPECT_STREQ(ratingText(n), b.rating);
      CombatHarness h;
      const std::string& word = combattest::wordOfLength(n);
      h.setBoxes(word);
      h.spell(word);
      auto rating = textsOf(h.game(), "fontnote");
      ASSERT_EQ(rating.size(), 1u);
      EXPECT_EQ(rating[0].text, b.rating);
    }
  }
  EXPECT_STREQ(ratingText(0), "BIEN");
}

TEST(WordCheck, TheRatingFollowsTheLengthWhileTheMarkerShows) {
  CombatHarness h;
  h.setBoxes("CHATSXXXX");
  h.spell("CHAT");
  // Four more letters by sliding: no check, the marker stays, the rating reads the new length.
  auto [x, y] = h.centre(h.entity("casevid5"));
  h.down(x, y);
  h.frames(1);  // a new press: CHATS is checked and valid
  for (int slot = 6; slot <= 8; ++slot) {
    auto [sx, sy] = h.centre(h.entity("casevid" + std::to_string(slot)));
    h.move(sx, sy);
    h.frames(1);
  }
  EXPECT_EQ(h.state().mot, "CHATSXXX");
  ASSERT_TRUE(noteShown(h));
  ASSERT_EQ(textsOf(h.game(), "fontnote").size(), 1u);
  EXPECT_EQ(textsOf(h.game(), "fontnote")[0].text, "TRES BIEN");
}

}  // namespace
}  // namespace tivlo
