// The host with its effects layer: what the platforms draw (gameList() then overlay()) is the
// game's picture touched up and the layer's texts over it; without the layer, the game's own
// list and an empty overlay. Both tell the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../combat/combat_helpers.h"
#include "effects/effects.h"
#include "host/host.h"
#include "sim/dump.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;

std::vector<std::string> textsIn(const DrawList& l) {
  std::vector<std::string> out;
  for (const DrawItem& d : l.items)
    if (d.type == DrawItem::Type::Text) out.push_back(d.text);
  return out;
}

TEST(HostEffects, ThePlatformsDrawTheLayerOverTheGame) {
  HarnessOptions o = combattest::combatOptions();
  o.effects = true;
  CombatHarness watched(1, o);
  CombatHarness plain;
  for (CombatHarness* h : {&watched, &plain}) {
    h->playWord("CHAT");
    h->setBoxes("AM");
    h->spell("AM");
    h->tap("fondattack");
  }
  // The same game.
  EXPECT_EQ(dumpJson(watched.game(), watched.saveDir()), dumpJson(plain.game(), plain.saveDir()));

  // Without the layer: the game's own list, nothing over it.
  EXPECT_EQ(textsIn(plain.host().gameList()), textsIn(plain.game().drawList()));
  EXPECT_TRUE(plain.host().overlay().items.empty());

  // With it: the words played in the layer's fonts, the layer's texts in the overlay.
  const DrawList& list = watched.host().gameList();
  ASSERT_EQ(list.items.size(), watched.game().drawList().items.size());
  bool relaid = false;
  for (const DrawItem& d : list.items)
    relaid = relaid || (d.text == "CHAT" && d.font == "fontmotsjoues20");
  EXPECT_TRUE(relaid);
  const auto over = textsIn(watched.host().overlay());
  EXPECT_NE(std::find(over.begin(), over.end(), effects::kTooShort), over.end());
  EXPECT_NE(std::find(over.begin(), over.end(), "Score : 16"), over.end());
}

}  // namespace
}  // namespace tivlo
