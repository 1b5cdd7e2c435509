#include "screens/register.h"

#include "runtime/game.h"

namespace tivlo {

void registerScreens(Game&) {}

}  // namespace tivlo
