#include "game/setup.h"

#include "combat/register.h"
#include "game/images.h"
#include "screens/register.h"
#include "tray/register.h"

namespace tivlo {

void registerGame(Game& g) {
  registerImages(g);
  registerTray(g);
  registerCombat(g);
  registerScreens(g);
}

}  // namespace tivlo
