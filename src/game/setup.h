// The whole game put together: images, kinds and screens.
#pragma once

#include "state/names.h"

namespace tivlo {
class Game;
void registerGame(Game& g);
// The first screen of a run.
inline constexpr const char* kFirstScreen = names::kRoomIntro;
}  // namespace tivlo
