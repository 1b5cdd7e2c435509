// The words a screen reader says of what the effects layer shows: each thing said once, when it
// appears, in the layer's own texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../combat/combat_helpers.h"
#include "effects/effects.h"
#include "effects/narrator.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
namespace fx = effects;

// A fight with the layer, and everything said after each of its frames.
struct Listened {
  CombatHarness h;
  fx::Narrator narrator;
  std::vector<std::string> said;
  std::vector<std::string> shown;  // the texts of the effects, as they showed
  explicit Listened(int chap = 1) : h(chap, withLayer()) {
    h.host().addAfterFrame([this](Host& host) {
      for (auto& s : narrator.afterFrame(host.game(), *host.effects())) said.push_back(s);
      for (const auto& e : host.effects()->effects())
        if (std::find(shown.begin(), shown.end(), e.text) == shown.end()) shown.push_back(e.text);
    });
  }
  static HarnessOptions withLayer() {
    HarnessOptions o = combattest::combatOptions();
    o.effects = true;
    return o;
  }
  long count(const std::string& s) const { return std::count(said.begin(), said.end(), s); }
  bool saidStarting(const std::string& start) const {
    return std::any_of(said.begin(), said.end(),
                       [&](const std::string& s) { return s.rfind(start, 0) == 0; });
  }
};

TEST(Narrator, ARefusedWordIsSaidOnceWithWhy) {
  struct Case {
    const char* letters;
    std::string sentence;
  } cases[] = {
      {"AM", std::string(fx::kTooShort) + " : am"},
      {"AMC", std::string(fx::kUnknownWord) + " : amc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    Listened l;
    l.h.setBoxes(c.letters);
    l.h.spell(c.letters);
    l.h.tap("fondattack");
    l.h.frames(fx::kRefusedFrames + 5);
    EXPECT_EQ(l.count(c.sentence), 1);
    // Refused again: said again.
    l.h.tap("fondattack");
    l.h.frames(3);
    EXPECT_EQ(l.count(c.sentence), 2);
  }
}

TEST(Narrator, AWordPlayedItsBlowAndItsBonus) {
  Listened l;
  l.h.playWord("AVENTURES");
  l.h.untilHeroBack();
  l.h.frames(fx::kRiseFrames);
  EXPECT_EQ(l.count("Mot jou\xC3\xA9 : aventures"), 1);
  EXPECT_EQ(l.count(std::string("Bonus : ") + fx::kBoostEarned), 1);
  // The life taken, in the layer's own words for it.
  const auto damage = std::find_if(l.shown.begin(), l.shown.end(),
                                   [](const std::string& t) { return t.rfind('-', 0) == 0; });
  ASSERT_NE(damage, l.shown.end());
  EXPECT_EQ(l.count("Monstre touch\xC3\xA9 : " + *damage), 1);
  // The first fight's first hint, said once though it stays on screen.
  EXPECT_EQ(l.count(fx::kHintSpell), 1);
  // The running score is not read out at every blow.
  EXPECT_FALSE(l.saidStarting("Score"));
}

TEST(Narrator, AMonsterBeatenAndTheChaptersEnd) {
  Listened l;
  for (int n = 0; n < 40 && l.h.game().screenName() == "roomcombat"; ++n) {
    l.h.playWord("INCOMPREHENSIBLE");
    for (int f = 0; f < 300 && l.h.game().screenName() == "roomcombat" && l.h.state().attack != 1;
         ++f)
      l.h.frames(1);
  }
  ASSERT_EQ(l.h.game().screenName(), "roomcontinuer");
  l.h.frames(2);
  EXPECT_GE(l.count(fx::kMonsterBeaten), 1);
  // The chapter's end, with the score it closed on, once.
  const auto end = std::find_if(l.said.begin(), l.said.end(), [](const std::string& s) {
    return s.rfind("Chapitre 01 termin\xC3\xA9 ! Score : ", 0) == 0;
  });
  ASSERT_NE(end, l.said.end());
  EXPECT_EQ(l.count(*end), 1);
}

}  // namespace
}  // namespace tivlo
