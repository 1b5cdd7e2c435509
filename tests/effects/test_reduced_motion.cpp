// Less motion, for a player who asked the device for it: the layer's shake and rising numbers
// stand still; the game's own picture is untouched either way.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../combat/combat_helpers.h"
#include "effects/effects.h"
#include "tray/letters.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
namespace fx = effects;

HarnessOptions withLayer() {
  HarnessOptions o = combattest::combatOptions();
  o.effects = true;
  return o;
}

TEST(ReducedMotion, TheShakeAndTheRisingNumbersStandStill) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "less motion" : "full motion");
    CombatHarness h(1, withLayer());
    h.effects()->setReducedMotion(reduced);
    // A refused word: its letters shake, or not.
    h.setBoxes("AMC");
    h.spell("AMC");
    h.tap("fondattack");
    const std::set<std::string> letters{wordLetterImage('A'), wordLetterImage('M'),
                                        wordLetterImage('C')};
    bool shook = false;
    for (int f = 0; f < fx::kShakeFrames; ++f) {
      const DrawList pic = h.effects()->picture(h.game());
      const DrawList& own = h.game().drawList();
      for (std::size_t i = 0; i < own.items.size(); ++i)
        if (letters.count(own.items[i].image) && pic.items[i].x != own.items[i].x) shook = true;
      h.frames(1);
    }
    EXPECT_EQ(shook, !reduced);
    // A blow, on a fight of its own: the life it took rises, or stays where it appeared; it
    // fades either way.
    CombatHarness blow(1, withLayer());
    blow.effects()->setReducedMotion(reduced);
    blow.playWord("ARGENT");
    std::string damage;
    for (int f = 0; f < 200 && damage.empty(); ++f) {
      blow.frames(1);
      for (const auto& e : blow.effects()->effects())
        if (e.kind == fx::kDamage) damage = e.text;
    }
    ASSERT_FALSE(damage.empty());
    auto drawn = [&] {
      for (const DrawItem& d : blow.effects()->picture(blow.game()).items)
        if (d.type == DrawItem::Type::Text && d.text == damage) return d;
      return DrawItem{};
    };
    const DrawItem first = drawn();
    blow.frames(fx::kRiseFrames - 3);
    const DrawItem late = drawn();
    ASSERT_EQ(late.text, damage);
    if (reduced) {
      EXPECT_DOUBLE_EQ(late.y, first.y);
    } else {
      EXPECT_LT(late.y, first.y);
    }
    EXPECT_LT(late.color.a, first.color.a);
  }
}

}  // namespace
}  // namespace tivlo
