// The chapter buttons' grid, computed from the number of chapters: every count the screen has
// room for keeps its buttons, locks and numbers apart and on the screen, ten chapters keep the
// places they have always had, and a screen built for an eleventh chapter lays its button
// apart from the tenth.
#include <gtest/gtest.h>

#include <string>

#include "game/images.h"
#include "runtime/game.h"
#include "screen_helpers.h"
#include "screens/chapters.h"
#include "screens/layout.h"
#include "sim/harness.h"
#include "state/chapters.h"

namespace tivlo {
namespace {

namespace L = menulayout;

Rect box(double x, double y, double w, double h) {
  return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}
Rect buttonBox(int c, int count) {
  return box(L::chapButtonX(c, count), L::chapButtonY(c, count), L::kChapButtonSize,
             L::kChapButtonSize);
}
Rect lockBox(int c, int count) {
  return box(L::chapButtonX(c, count) + L::kLockDX, L::chapButtonY(c, count) + L::kLockDY, 60,
             L::kLockHeight);
}

// The title's picture ends 90 below its middle (520 x 180).
constexpr double kTitleBottom = L::kChapTitleY + 90;

TEST(ChapterGrid, EveryCountWithRoomKeepsButtonsLocksAndNumbersApartOnScreen) {
  for (int count = 1; L::chapGridFits(count); ++count) {
    SCOPED_TRACE(std::to_string(count) + " chapters");
    for (int c = 1; c <= count; ++c) {
      const Rect b = buttonBox(c, count);
      EXPECT_GE(b.left, 0) << c;
      EXPECT_LE(b.right, L::kWidth) << c;
      EXPECT_GE(b.top, kTitleBottom) << c;
      EXPECT_LE(b.bottom, L::kHeight) << c;
      EXPECT_TRUE(b.contains(L::chapNumberX(c, count), L::chapButtonY(c, count)))
          << "number " << c << " is off its button";
      for (int other = 1; other <= count; ++other) {
        if (other != c) {
          EXPECT_FALSE(b.overlaps(buttonBox(other, count))) << c << " on " << other;
        }
        if (c >= 2) {
          EXPECT_EQ(lockBox(c, count).overlaps(buttonBox(other, count)), other == c)
              << "lock " << c << ", button " << other;
        }
      }
    }
  }
}

TEST(ChapterGrid, RoomRunsOutOnlyPastFifteenChapters) {
  // Five rows of three fit between the title and the foot of the screen; a sixth does not.
  for (int count = 1; count <= 15; ++count) EXPECT_TRUE(L::chapGridFits(count)) << count;
  EXPECT_FALSE(L::chapGridFits(16));
  EXPECT_FALSE(L::chapGridFits(0));
  EXPECT_TRUE(L::chapGridFits(kChapterCount));
}

TEST(ChapterGrid, TenChaptersStandInThreeRowsOfThreeAndTenInTheMiddle) {
  struct Case {
    int chapter;
    double x, y;
  };
  const Case cases[] = {{1, 150, 440}, {2, 320, 440}, {3, 490, 440}, {4, 150, 610},
                        {6, 490, 610}, {7, 150, 780}, {9, 490, 780}, {10, 320, 950}};
  for (const Case& c : cases) {
    EXPECT_EQ(L::chapButtonX(c.chapter, 10), c.x) << c.chapter;
    EXPECT_EQ(L::chapButtonY(c.chapter, 10), c.y) << c.chapter;
  }
}

TEST(ChapterGrid, ALastRowOfTwoIsCentred) {
  EXPECT_EQ(L::chapButtonY(10, 11), L::chapButtonY(11, 11));
  EXPECT_EQ(L::chapButtonX(10, 11) + L::chapButtonX(11, 11), L::kWidth);
  EXPECT_EQ(L::chapButtonX(11, 11) - L::chapButtonX(10, 11), L::kChapColumnStep);
}

// The chapter screen itself, built for one chapter more than the table has.
TEST(ChapterGrid, AScreenOfElevenChaptersLaysTheEleventhApart) {
  constexpr int kEleven = 11;
  Harness h({.registerGame = false});
  Game& g = h.game();
  registerImages(g);
  g.addKind<PlainEntity>("fondmenu", "fondmenu", "spr_fondmenu");
  g.addKind<PlainEntity>("titre", "titre", "spr_titre");
  registerChapters(g, kEleven);
  h.enter("roomchapritre");
  h.frames(1);

  auto extentOf = [&](const std::string& name) {
    auto b = g.extent(h.entity(name));
    EXPECT_TRUE(b) << name;
    return b.value_or(Rect{});
  };
  const Rect eleventh = extentOf("boutonchap11");
  for (int c = 1; c <= 10; ++c) {
    EXPECT_FALSE(eleventh.overlaps(extentOf("boutonchap" + std::to_string(c))))
        << "button 11 lies on button " << c;
  }
  EXPECT_TRUE(eleventh.overlaps(extentOf("lock11")));
  EXPECT_FALSE(extentOf("boutonchap10").overlaps(extentOf("lock11")));

  const auto numbers = screentest::textsOf(g, "fontchapitre");
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kEleven));
  EXPECT_EQ(numbers.back().text, "11");
  EXPECT_TRUE(eleventh.contains(numbers.back().x, numbers.back().y));
}

}  // namespace
}  // namespace tivlo
