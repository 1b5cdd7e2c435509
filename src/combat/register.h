#pragma once

namespace tivlo {
class Game;
// The kinds and screens of the combat folder.
void registerCombat(Game& g);
}  // namespace tivlo
