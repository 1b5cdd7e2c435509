// The effects layer's picture as the player sees it: the words played drawn larger, each in
// the largest font its length allows, still clear of one another, the tray, the pad, the
// bonus buttons, the rating and the screen's edges; the layer's texts clear of the game's.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../assets/font_metrics.h"
#include "../combat/combat_helpers.h"
#include "combat/layout.h"
#include "effects/effects.h"
#include "effects_helpers.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using effectstest::withEffects;
using fonttest::boxOf;
using fonttest::describe;
using fonttest::widestWord;
namespace fx = effects;

bool listFont(const std::string& font) {
  if (font == fx::kGameListFont) return true;
  return std::any_of(std::begin(fx::kListFonts), std::end(fx::kListFonts),
                     [&](const fx::ListFont& f) { return font == f.font; });
}

std::vector<DrawItem> listOf(const DrawList& pic) {
  std::vector<DrawItem> out;
  for (const DrawItem& d : pic.items)
    if (d.type == DrawItem::Type::Text && listFont(d.font)) out.push_back(d);
  return out;
}

std::vector<std::pair<std::string, Rect>> keepClear(CombatHarness& h) {
  std::vector<std::pair<std::string, Rect>> out;
  for (int slot = 1; slot <= 16; ++slot) {
    const std::string name = "casevid" + std::to_string(slot);
    Rect r = *h.game().extent(h.entity(name));
    r.left -= 1, r.right += 1;
    out.emplace_back(name, r);
  }
  for (const char* name : {"fondattack", "bonusmelanger", "bonusforce", "voyantboost", "note"})
    if (h.entity(name).visible) out.emplace_back(name, *h.game().extent(h.entity(name)));
  return out;
}

// Every length from 3 to 16 letters, in both columns, down to the bottom of the screen and past
// it: the widest words of each length, larger than the game draws them and never overlapping.
TEST(EffectsLayout, TheWordsPlayedGrowAndStayClear) {
  CombatHarness h(1, withEffects());
  GameState& s = h.state();
  s.tabmot.assign(1, "");
  for (int round = 0; round < 3; ++round)
    for (std::size_t letters = 3; letters <= 16; ++letters) {
      const std::string w = widestWord(fx::kGameListFont, letters, letters);
      ASSERT_FALSE(w.empty()) << letters;
      s.tabmot.push_back(w);
      s.tabmot.push_back(w);
    }
  s.nbrmottrouver = static_cast<int>(s.tabmot.size()) - 1;
  s.mot = "INCOMPREHENSIBLE";
  h.entity("note").visible = true;
  h.frames(1);
  const DrawList pic = h.effects()->picture(h.game());
  const auto list = listOf(pic);
  ASSERT_EQ(list.size(), s.tabmot.size() - 1);
  std::vector<Rect> boxes;
  boxes.reserve(list.size());
  for (const DrawItem& d : list) boxes.push_back(boxOf(d, h.game().sx(1), h.game().sy(1)));
  EXPECT_GT(boxes.back().bottom, h.game().sy(layout::kHeight)) << "the list runs to the bottom";
  Rect rating{};
  for (const DrawItem& d : pic.items)
    if (d.font == "fontnote") rating = boxOf(d, h.game().sx(1), h.game().sy(1));
  const auto clear = keepClear(h);
  int larger = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].text + " in " + list[i].font + " " + (describe(boxes[i]).GetString()));
    const bool left = i % 2 == 0;
    EXPECT_GE(boxes[i].left, left ? 1.0 : layout::kLaneRight + 1);
    EXPECT_LE(boxes[i].right, left ? layout::kLaneLeft - 1 : layout::kWidth - 1);
    for (const auto& [name, r] : clear) EXPECT_FALSE(boxes[i].overlaps(r)) << name;
    EXPECT_FALSE(boxes[i].overlaps(rating)) << "the rating";
    for (std::size_t j = i + 1; j < list.size(); ++j)
      EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << list[j].text;
    if (fonttest::gameFonts().at(list[i].font).size >
        fonttest::gameFonts().at(fx::kGameListFont).size)
      ++larger;
  }
  // Words of up to 14 letters are drawn larger than the game's own font.
  EXPECT_EQ(larger, 3 * 2 * 12);
}

// The layer's own texts on the combat screen stand clear of the tray, the pad, the buttons,
// the chapter title and the hearts.
TEST(EffectsLayout, TheLayersTextsStandClearOfTheGames) {
  CombatHarness h(1, withEffects());
  h.setBoxes("AM");
  h.spell("AM");
  h.tap("fondattack");  // "3 lettres minimum", the first hint, the score
  const DrawList pic = h.effects()->picture(h.game());
  const std::size_t own = h.game().drawList().items.size();
  ASSERT_GT(pic.items.size(), own);
  std::vector<Rect> game;
  for (const auto& [name, r] : keepClear(h)) game.push_back(r);
  for (const DrawItem& d : h.game().drawList().items) {
    if (d.type == DrawItem::Type::Text) game.push_back(boxOf(d, h.game().sx(1), h.game().sy(1)));
    if (d.type == DrawItem::Type::Sprite && d.image.find("vie") != std::string::npos)
      game.push_back({d.x - 10, d.y - 10, d.x + 10, d.y + 10});
  }
  int texts = 0;
  for (std::size_t i = own; i < pic.items.size(); ++i) {
    const DrawItem& d = pic.items[i];
    if (d.type != DrawItem::Type::Text) continue;
    ++texts;
    const Rect box = boxOf(d, h.game().sx(1), h.game().sy(1));
    SCOPED_TRACE(d.text + " " + describe(box).GetString());
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, layout::kWidth);
    for (const Rect& r : game) EXPECT_FALSE(box.overlaps(r)) << describe(r);
  }
  EXPECT_GE(texts, 4);  // the refusal, the hint's two lines, the score
}

}  // namespace
}  // namespace tivlo
