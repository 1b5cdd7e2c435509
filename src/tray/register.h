#pragma once

namespace tivlo {
class Game;
// The kinds and screens of the tray folder.
void registerTray(Game& g);
}  // namespace tivlo
