// The chapter table as every reader sees it: each chapter's title, its monsters in the fight's
// numbering, the range the state accepts for chap, and the kinds and images the game registers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "combat/monsters.h"
#include "sim/harness.h"
#include "state/chapters.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {
namespace {

TEST(ChapterTable, EveryChapterReadsTheSameRowEverywhere) {
  Harness h;
  Game& g = h.game();
  for (int c = 1; c <= kChapterCount; ++c) {
    SCOPED_TRACE("chapter " + std::to_string(c));
    const ChapterRow* row = chapterRow(c);
    // The row is dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(row, nullptr);
    char title[16];
    std::snprintf(title, sizeof title, "Chapitre %02d", c);
    EXPECT_EQ(names::chapterTitle(c), title);
    for (int k = 0; k < kMonstersPerChapter; ++k) {
      // Monsters are numbered from 1 across the whole table, while k counts from 0 within the
      // chapter.
      const int number = firstMonsterOf(c) + k;
      EXPECT_EQ(chapterOfMonster(number), c);
      // Comparing addresses proves that both lookups lead to the same row, not to an equal copy.
      EXPECT_EQ(&monsterRow(number), &row->monsters[static_cast<std::size_t>(k)]);
      // The flat table starts at index 0, so monster 1 is found at index 0.
      EXPECT_EQ(kMonsters[static_cast<std::size_t>(number - 1)].life, row->monsters[k].life);
      EXPECT_TRUE(g.hasKind(monsterKind(number)));
      EXPECT_NE(g.images().find("spr_monstre" + std::to_string(number)), nullptr);
    }
    // A chapter may have no backdrop; one that is named must be a registered image.
    if (row->backdrop) {
      EXPECT_NE(g.images().find(row->backdrop), nullptr) << row->backdrop;
    }
    EXPECT_TRUE(g.hasKind("boutonchap" + std::to_string(c)));
    // Chapter 1 must have no lock kind, and each later chapter must have one.
    EXPECT_EQ(g.hasKind("lock" + std::to_string(c)), c >= 2);
    GameState s;
    EXPECT_TRUE(setStateField(s, "chap", std::to_string(c)));
    EXPECT_EQ(s.chap, c);
  }
}

TEST(ChapterTable, NumbersPastTheTableAreNoChapter) {
  Harness h;
  // These are the values just outside both ends of the table, plus a negative one.
  for (int c : {0, -1, kChapterCount + 1}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(chapterRow(c), nullptr);
    EXPECT_EQ(names::chapterTitle(c), "");
    GameState s;
    EXPECT_FALSE(setStateField(s, "chap", std::to_string(c)));
  }
  EXPECT_FALSE(h.game().hasKind("boutonchap" + std::to_string(kChapterCount + 1)));
  EXPECT_FALSE(h.game().hasKind(monsterKind(kMonsterCount + 1)));
  // Together with the loops above, this leaves no monster number outside a chapter.
  EXPECT_EQ(kMonsterCount, kChapterCount * kMonstersPerChapter);
}

}  // namespace
}  // namespace tivlo
