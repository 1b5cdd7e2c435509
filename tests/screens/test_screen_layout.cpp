// The menu screens as a player sees them: every text measured in its font (fonts.tsv and the
// font files) and held inside its panel or the screen. Guards against the help text touching
// its frame, a closing line running over its panel's edge, and the score board's heading lying
// over the cup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../assets/font_metrics.h"
#include "runtime/highscores.h"
#include "screen_helpers.h"
#include "screens/layout.h"
#include "sim/harness.h"

namespace tivlo {
namespace {

namespace L = menulayout;
using fonttest::boxOf;
using fonttest::describe;
using fonttest::inside;
using screentest::textsOf;

Rect shrunk(Rect r, double by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

std::vector<Rect> boxesOf(const Game& g, const std::vector<DrawItem>& items) {
  std::vector<Rect> out;
  out.reserve(items.size());
  for (const DrawItem& d : items) out.push_back(boxOf(d, g.sx(1), g.sy(1)));
  return out;
}

void expectApart(const std::vector<Rect>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << "lines " << i + 1 << " and " << j + 1;
}

TEST(ScreenLayout, TheStoryStandsInsideTheScreen) {
  Harness h;
  h.frames(600);
  const auto lines = textsOf(h.game(), "fontacc");
  ASSERT_EQ(lines.size(), 5u);
  const Rect screen = shrunk({0, 0, h.game().sx(L::kWidth), h.game().sy(L::kHeight)}, 16);
  for (const Rect& box : boxesOf(h.game(), lines))
    EXPECT_TRUE(inside(box, screen)) << describe(box);
  expectApart(boxesOf(h.game(), lines));
}

// The help text keeps a margin inside the face of its board, clear of the gold frame.
TEST(ScreenLayout, TheHelpTextStandsInsideItsPanelWithAMargin) {
  Harness h;
  h.enter("roomapropos");
  h.frames(1);
  const Rect panel = *h.game().extent(h.entity("aide"));
  const Rect face{h.game().sx(L::kHelpFaceLeft), h.game().sy(L::kHelpFaceTop),
                  h.game().sx(L::kHelpFaceRight), h.game().sy(L::kHelpFaceBottom)};
  EXPECT_TRUE(inside(face, shrunk(panel, 20))) << "the face lies within the frame";
  auto lines = textsOf(h.game(), "fontacc");
  for (const DrawItem& d : textsOf(h.game(), "fontannonce")) lines.push_back(d);
  ASSERT_EQ(lines.size(), 12u);
  for (const Rect& box : boxesOf(h.game(), lines))
    EXPECT_TRUE(inside(box, shrunk(face, 16))) << describe(box);
  expectApart(boxesOf(h.game(), lines));
}

TEST(ScreenLayout, TheClosingTextsStandInsideTheirPanels) {
  struct Case {
    const char* screen;
    const char* panel;
  } cases[] = {
      {"roomcontinuer", "tivlocontinuer"}, {"roomfin", "tivlofin"}, {"roomover", "tivloover"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Harness h;
    h.enter(c.screen);
    h.frames(1);
    // The gold frame is about 23 units wide; the texts stand on the face within it.
    const Rect face = shrunk(*h.game().extent(h.entity(c.panel)), 24);
    const auto texts = textsOf(h.game());
    ASSERT_FALSE(texts.empty());
    for (const DrawItem& d : texts) {
      const Rect box = boxOf(d, h.game().sx(1), h.game().sy(1));
      EXPECT_TRUE(inside(box, face)) << d.text << " " << describe(box);
    }
    expectApart(boxesOf(h.game(), texts));
  }
}

// From the top of the trophy board: the cup, then the heading, then the table, all on the face.
TEST(ScreenLayout, TheScoreBoardHoldsTheCupTheHeadingAndTheTableInThatOrder) {
  Harness h;
  for (int i = 1; i <= 10; ++i) h.game().scores().add("Tivlo", std::int64_t{100000} * i);
  h.enter("roomscore");
  h.frames(1);
  const Rect board = *h.game().extent(h.entity("coupe"));
  const Rect face{h.game().sx(L::kTrophyFaceLeft), h.game().sy(L::kTrophyFaceTop),
                  h.game().sx(L::kTrophyFaceRight), h.game().sy(L::kTrophyFaceBottom)};
  EXPECT_TRUE(inside(face, shrunk(board, 20)));
  EXPECT_GE(h.game().sy(L::kCupTop), face.top);
  const auto heading = textsOf(h.game(), "fontgameover");
  ASSERT_EQ(heading.size(), 1u);
  const Rect head = boxOf(heading[0], h.game().sx(1), h.game().sy(1));
  SCOPED_TRACE(describe(head));
  EXPECT_GE(head.top, h.game().sy(L::kCupBottom)) << "the heading is under the cup";
  EXPECT_TRUE(inside(head, shrunk(face, 8)));
  const auto table = textsOf(h.game(), "fontnomchapitre");
  ASSERT_EQ(table.size(), 20u);
  const Rect rect{h.game().sx(L::kTableLeft), h.game().sy(L::kTableTop),
                  h.game().sx(L::kTableRight), h.game().sy(L::kTableBottom)};
  EXPECT_GE(rect.top, head.bottom);
  EXPECT_TRUE(inside(rect, shrunk(face, 16)));
  for (const DrawItem& d : table) {
    const Rect box = boxOf(d, h.game().sx(1), h.game().sy(1));
    EXPECT_TRUE(inside(box, rect)) << d.text << " " << describe(box);
  }
}

}  // namespace
}  // namespace tivlo
