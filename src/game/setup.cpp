#include "game/setup.h"

#include "combat/register.h"
#include "game/images.h"
#include "screens/register.h"
#include "state/game_state.h"
#include "tray/register.h"

namespace tivlo {

void registerGame(Game& g) {
  gs(g);  // the game's record, there from the start for those that only read it
  registerImages(g);
  registerTray(g);
  registerCombat(g);
  registerScreens(g);
}

}  // namespace tivlo
