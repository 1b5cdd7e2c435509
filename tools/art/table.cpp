// Prints every image the game registers, one per line: name width height originX originY
// (design units); then every chapter of the chapter table: "chapter" number firstMonster
// lastMonster. The art generator reads this so that each picture has the table's size and each
// monster its chapter's theme.
#include <cstdio>

#include "game/setup.h"
#include "runtime/game.h"
#include "state/chapters.h"

int main() {
  tivlo::Game game(tivlo::Ports{});
  tivlo::registerGame(game);
  for (const auto& [name, info] : game.images().all())
    std::printf("%s %g %g %g %g\n", name.c_str(), info.width, info.height, info.originX,
                info.originY);
  for (int c = 1; c <= tivlo::kChapterCount; ++c)
    std::printf("chapter %d %d %d\n", c, tivlo::firstMonsterOf(c),
                tivlo::firstMonsterOf(c) + tivlo::kMonstersPerChapter - 1);
  return 0;
}
