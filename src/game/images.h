#pragma once

namespace tivlo {
class Game;
// Every image the game names, with its design size and origin.
void registerImages(Game& g);
}  // namespace tivlo
