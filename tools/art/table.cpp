// Prints every image the game registers, one per line: name width height originX originY
// (design units). The art generator reads this so that each picture has the table's size.
#include <cstdio>

#include "effects/effects.h"
#include "game/setup.h"
#include "runtime/game.h"

int main() {
  tivlo::Game game(tivlo::Ports{});
  tivlo::registerGame(game);
  tivlo::effects::Layer::registerImages(game);
  for (const auto& [name, info] : game.images().all())
    std::printf("%s %g %g %g %g\n", name.c_str(), info.width, info.height, info.originX,
                info.originY);
  return 0;
}
