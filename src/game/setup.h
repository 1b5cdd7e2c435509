// The whole game put together: images, kinds and screens.
#pragma once

namespace tivlo {
class Game;
void registerGame(Game& g);
// The first screen of a run.
inline constexpr const char* kFirstScreen = "roomintro";
}  // namespace tivlo
