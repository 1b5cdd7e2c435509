// Prints every image the game registers, one per line: name width height originX originY
// (design units). The art generator reads this so that each picture has the table's size.
// Then, for the art checks, where the pictures meet in a fight: "backdrop CHAPTER IMAGE" for
// each chapter's backdrop, and "monster X Y", the place the monster's origin stands on.
#include <cstdio>

#include "combat/combat_screen.h"
#include "game/layout.h"
#include "game/setup.h"
#include "runtime/game.h"

int main() {
  tivlo::Game game(tivlo::Ports{});
  tivlo::registerGame(game);
  for (const auto& [name, info] : game.images().all())
    std::printf("%s %g %g %g %g\n", name.c_str(), info.width, info.height, info.originX,
                info.originY);
  for (int chap = 1; chap <= 10; ++chap) {
    const std::string b = tivlo::backdropOf(chap);
    std::printf("backdrop %d %s\n", chap, b.empty() ? tivlo::kFirstBackdrop : b.c_str());
  }
  std::printf("monster %g %g\n", tivlo::layout::kMonsterHomeX, tivlo::layout::kGroundY);
  return 0;
}
