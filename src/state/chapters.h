// The chapters, one row each in playing order: the title, the backdrop, the hero's starting
// life and the five monsters (monstre 5 (c - 1) + 1 .. 5 c for chapter c). Everything that
// counts chapters or monsters reads it: the fight, the chapter screen's buttons and locks, the
// state's range for chap, the image table and, through tivlo-art-table, the art generator.
//
// Adding a chapter is one row here plus its art: a theme for its five monsters in
// tools/art/tivloart/monsters.py, and a drawing for its backdrop when it names a new one.
#pragma once

#include <array>
#include <cstddef>

#include "state/names.h"

namespace tivlo {

inline constexpr int kMonstersPerChapter = 5;

struct MonsterRow {
  double life = 0;    // starting life
  double factor = 0;  // damage per blow: factor x L / divisor, left to right
  double divisor = 1;
  double heroLifeAfter = 0;     // the hero's life once this monster has fallen
  const char* after = nullptr;  // the screen its fall leads to, or nullptr: the next monster comes
  constexpr double damage(int letters) const { return factor * letters / divisor; }
};

struct ChapterRow {
  const char* title;     // nomchap while the chapter is played
  const char* backdrop;  // nullptr: the backdrop keeps the image its kind is created with
  int heroLife;          // the hero's starting life
  std::array<MonsterRow, kMonstersPerChapter> monsters;
};

namespace chaptertable {
inline constexpr const char* kNext = nullptr;
inline constexpr const char* kCleared = names::kRoomContinuer;
inline constexpr const char* kWon = names::kRoomFin;
// 4/3 as the chapters 2 to 4 have always written it.
inline constexpr double kFourThirds = 1.3333333333333333;
// Five alike, the last of which clears the chapter.
constexpr std::array<MonsterRow, kMonstersPerChapter> fiveAlike(double life, double factor,
                                                                double divisor, double heroAfter) {
  const MonsterRow m{life, factor, divisor, heroAfter, kNext};
  MonsterRow last = m;
  last.after = kCleared;
  return {m, m, m, m, last};
}
}  // namespace chaptertable

// clang-format off
inline constexpr ChapterRow kChapterTable[] = {
    // title, backdrop, the hero's life; the monsters: life, factor, divisor, hero's life after
    {"Chapitre 01", nullptr, 2, chaptertable::fiveAlike(2, 1, 6, 2)},
    {"Chapitre 02", "spr_back2", 3, chaptertable::fiveAlike(4, chaptertable::kFourThirds, 6, 3)},
    {"Chapitre 03", "spr_back3", 3, chaptertable::fiveAlike(4, chaptertable::kFourThirds, 6, 3)},
    {"Chapitre 04", "spr_back1", 3, chaptertable::fiveAlike(4, chaptertable::kFourThirds, 6, 3)},
    {"Chapitre 05", "spr_back4", 4, chaptertable::fiveAlike(6, 1.5, 6, 4)},
    {"Chapitre 06", "spr_back3", 4, chaptertable::fiveAlike(6, 1.5, 6, 4)},
    {"Chapitre 07", "spr_back1", 4, chaptertable::fiveAlike(6, 1.5, 6, 4)},
    // The first divides by 6, the others by 6.5.
    {"Chapitre 08", "spr_back2", 5, {{
      {8, 1.6, 6, 5, chaptertable::kNext},
      {8, 1.6, 6.5, 5, chaptertable::kNext},
      {8, 1.6, 6.5, 5, chaptertable::kNext},
      {8, 1.6, 6.5, 5, chaptertable::kNext},
      {8, 1.6, 6.5, 5, chaptertable::kCleared}}}},
    {"Chapitre 09", "spr_back3", 5, chaptertable::fiveAlike(8, 1.6, 6.5, 5)},
    // Four of 10 before the last, who has 12; the hero has 6 lives for him.
    {"Chapitre 10", "spr_back4", 5, {{
      {10, 2, 7, 5, chaptertable::kNext},
      {10, 2, 7, 5, chaptertable::kNext},
      {10, 2, 7, 5, chaptertable::kNext},
      {10, 2, 7, 6, chaptertable::kNext},
      {12, 2, 7, 5, chaptertable::kWon}}}},
};
// clang-format on

inline constexpr int kChapterCount = static_cast<int>(std::size(kChapterTable));
inline constexpr int kMonsterCount = kChapterCount * kMonstersPerChapter;

// Within a chapter the monsters follow one another; the last one's fall clears the chapter, and
// the last chapter's wins the game.
constexpr bool chaptersEndAsTheyShould() {
  for (int c = 1; c <= kChapterCount; ++c) {
    const auto& m = kChapterTable[static_cast<std::size_t>(c - 1)].monsters;
    for (std::size_t k = 0; k + 1 < m.size(); ++k)
      if (m[k].after != chaptertable::kNext) return false;
    if (m.back().after != (c == kChapterCount ? chaptertable::kWon : chaptertable::kCleared))
      return false;
  }
  return true;
}
static_assert(chaptersEndAsTheyShould(), "a chapter's monsters lead to the wrong screen");

// The row of chapter 1 .. kChapterCount; nullptr for any other number.
constexpr const ChapterRow* chapterRow(int chap) {
  if (chap < 1 || chap > kChapterCount) return nullptr;
  return &kChapterTable[static_cast<std::size_t>(chap - 1)];
}
// The chapter of monstre 1 .. kMonsterCount.
constexpr int chapterOfMonster(int number) { return (number - 1) / kMonstersPerChapter + 1; }
// The first monster of a chapter: 5 (c - 1) + 1.
constexpr int firstMonsterOf(int chap) { return kMonstersPerChapter * (chap - 1) + 1; }
// The row of monstre 1 .. kMonsterCount.
constexpr const MonsterRow& monsterRow(int number) {
  return chapterRow(chapterOfMonster(number))
      ->monsters[static_cast<std::size_t>((number - 1) % kMonstersPerChapter)];
}

}  // namespace tivlo
