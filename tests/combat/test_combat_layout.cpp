// The combat screen as a player sees it: the texts measured in their fonts (fonts.tsv and the
// font files), held clear of the tray, the pad, the bonus buttons and the screen's edges.
// Guards against the "MOTS TROUVES" headings running off the screen, long words played running
// under the tray and the rating covering the pad.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../assets/font_metrics.h"
#include "combat/layout.h"
#include "combat_helpers.h"
#include "state/game_state.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using combattest::textsOf;
using fonttest::boxOf;
using fonttest::describe;
using fonttest::widestWord;

// The images a text of the combat screen must never cover.
std::vector<std::pair<std::string, Rect>> buttons(CombatHarness& h) {
  std::vector<std::pair<std::string, Rect>> out;
  for (int slot = 1; slot <= 16; ++slot) {
    const std::string name = "casevid" + std::to_string(slot);
    out.emplace_back(name, *h.game().extent(h.entity(name)));
  }
  for (const char* name : {"fondattack", "bonusmelanger", "bonusforce", "voyantboost", "note"})
    out.emplace_back(name, *h.game().extent(h.entity(name)));
  return out;
}

TEST(CombatLayout, TheWidestWordTheGameCanPlayFitsItsColumnClearOfTheTrayAndTheEdge) {
  const std::string widest = widestWord("fontmottrouver", 1, 16);
  ASSERT_GE(widest.size(), 15u);
  CombatHarness h;
  h.state().tabmot = {"", widest, widest};
  h.state().nbrmottrouver = 2;
  h.frames(1);
  const auto list = textsOf(h.game(), "fontmottrouver");
  ASSERT_EQ(list.size(), 2u);
  const double margin = h.game().sx(1);
  for (const DrawItem& d : list) {
    const Rect box = boxOf(d, h.game().sx(1), h.game().sy(1));
    SCOPED_TRACE(describe(box) << " " << widest);
    EXPECT_GE(box.left, margin);
    EXPECT_LE(box.right, h.game().sx(layout::kWidth) - margin);
    for (int slot = 1; slot <= 16; ++slot) {
      Rect tray = *h.game().extent(h.entity("casevid" + std::to_string(slot)));
      tray.left -= margin, tray.right += margin;
      EXPECT_FALSE(box.overlaps(tray)) << "slot " << slot;
    }
  }
}

TEST(CombatLayout, TheHeadingsStandOnScreenAboveTheirColumns) {
  CombatHarness h;
  h.state().tabmot = {"", "UN", "DEUX"};
  h.state().nbrmottrouver = 2;
  h.frames(1);
  const auto heads = textsOf(h.game(), "fonttitremottrouver");
  const auto list = textsOf(h.game(), "fontmottrouver");
  ASSERT_EQ(heads.size(), 2u);
  ASSERT_EQ(list.size(), 2u);
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const Rect box = boxOf(heads[i], h.game().sx(1), h.game().sy(1));
    SCOPED_TRACE(describe(box));
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, h.game().sx(layout::kWidth));
    EXPECT_DOUBLE_EQ(heads[i].x, list[i].x) << "centred above its column";
    EXPECT_LE(box.bottom, boxOf(list[i], h.game().sx(1), h.game().sy(1)).top + 1);
    for (const auto& [name, image] : buttons(h)) EXPECT_FALSE(box.overlaps(image)) << name;
  }
}

// A chapter's words run down both columns to the screen's bottom edge and past it; whatever
// their number, none is drawn over the tray, the pad, the bonus buttons or the rating.
TEST(CombatLayout, TheWordsPlayedNeverCoverTheTrayThePadTheBonusesOrTheRating) {
  const std::string widest = widestWord("fontmottrouver", 1, 16);
  CombatHarness h;
  GameState& s = h.state();
  const int rows =
      static_cast<int>((layout::kHeight - layout::kListFirstY) / layout::kListRowStep) + 1;
  s.tabmot.assign(1, "");
  for (int i = 0; i < 2 * rows; ++i) s.tabmot.push_back(widest);
  s.nbrmottrouver = 2 * rows;
  s.mot = "INCOMPREHENSIBLE";  // the widest rating, "INCROYABLE"
  h.entity("note").visible = true;
  h.frames(1);
  const auto rating = textsOf(h.game(), "fontnote");
  ASSERT_EQ(rating.size(), 1u);
  ASSERT_EQ(rating[0].text, "INCROYABLE");
  const Rect ratingBox = boxOf(rating[0], h.game().sx(1), h.game().sy(1));
  const auto list = textsOf(h.game(), "fontmottrouver");
  ASSERT_EQ(list.size(), static_cast<std::size_t>(2 * rows));
  EXPECT_GT(boxOf(list.back(), h.game().sx(1), h.game().sy(1)).bottom, h.game().sy(layout::kHeight))
      << "the list reaches the bottom edge";
  for (const DrawItem& d : list) {
    const Rect box = boxOf(d, h.game().sx(1), h.game().sy(1));
    SCOPED_TRACE(describe(box));
    for (const auto& [name, image] : buttons(h)) EXPECT_FALSE(box.overlaps(image)) << name;
    EXPECT_FALSE(box.overlaps(ratingBox)) << "the rating";
  }
}

// Each rating between the tray and the pad, the marker beside it, neither covering the other.
TEST(CombatLayout, TheRatingHasARowOfItsOwnWithTheMarkerBesideIt) {
  CombatHarness h;
  const Rect note = *h.game().extent(h.entity("note"));
  const Rect pad = *h.game().extent(h.entity("fondattack"));
  const Rect lastRow = *h.game().extent(h.entity("casevid16"));
  EXPECT_GE(note.top, lastRow.bottom);
  EXPECT_LE(note.bottom, pad.top);
  h.entity("note").visible = true;
  for (int letters = 3; letters <= 16; ++letters) {
    h.state().mot = std::string(static_cast<std::size_t>(letters), 'A');
    h.frames(1);
    const auto rating = textsOf(h.game(), "fontnote");
    ASSERT_EQ(rating.size(), 1u);
    const Rect box = boxOf(rating[0], h.game().sx(1), h.game().sy(1));
    SCOPED_TRACE(rating[0].text);
    SCOPED_TRACE(describe(box));
    EXPECT_GE(box.top, lastRow.bottom);
    EXPECT_LE(box.bottom, pad.top);
    EXPECT_LE(box.right, note.left + h.game().sx(4)) << "the marker stands after the rating";
    EXPECT_FALSE(box.overlaps(note));
  }
}

// The quit prompt's buttons lie clear of the tray: a tap on "non" takes no letter with it.
TEST(CombatLayout, TheQuitPromptsButtonsLieClearOfTheTray) {
  CombatHarness h;
  for (const char* button : {"oui", "non"}) {
    const Rect b = *h.game().extent(h.entity(button));
    for (int slot = 1; slot <= 16; ++slot)
      EXPECT_FALSE(b.overlaps(*h.game().extent(h.entity("casevid" + std::to_string(slot)))))
          << button << ", slot " << slot;
  }
}

}  // namespace
}  // namespace tivlo
