// Prints every image the game registers, one per line: name width height originX originY
// (design units); then every chapter of the chapter table: "chapter" number firstMonster
// lastMonster. The art generator reads this so that each picture has the table's size and each
// monster its chapter's theme. Then, for the art checks, where the pictures meet in a fight:
// "backdrop CHAPTER IMAGE" for each chapter's backdrop, and "monster X Y", the place the
// monster's origin stands on.
#include <cstdio>

#include "combat/combat_screen.h"
#include "combat/layout.h"
#include "effects/effects.h"
#include "game/setup.h"
#include "runtime/game.h"
#include "state/chapters.h"

int main() {
  tivlo::Game game(tivlo::Ports{});
  tivlo::registerGame(game);
  tivlo::effects::Layer::registerImages(game);
  for (const auto& [name, info] : game.images().all())
    std::printf("%s %g %g %g %g\n", name.c_str(), info.width, info.height, info.originX,
                info.originY);
  for (int c = 1; c <= tivlo::kChapterCount; ++c)
    std::printf("chapter %d %d %d\n", c, tivlo::firstMonsterOf(c),
                tivlo::firstMonsterOf(c) + tivlo::kMonstersPerChapter - 1);
  for (int c = 1; c <= tivlo::kChapterCount; ++c) {
    const std::string b = tivlo::backdropOf(c);
    std::printf("backdrop %d %s\n", c, b.empty() ? tivlo::kFirstBackdrop : b.c_str());
  }
  std::printf("monster %g %g\n", tivlo::layout::kMonsterHomeX, tivlo::layout::kGroundY);
  return 0;
}
