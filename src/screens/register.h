#pragma once

namespace tivlo {
class Game;
// The kinds and screens of the screens folder.
void registerScreens(Game& g);
}  // namespace tivlo
