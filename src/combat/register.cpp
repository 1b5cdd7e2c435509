#include "combat/register.h"

#include "runtime/game.h"

namespace tivlo {

void registerCombat(Game&) {}

}  // namespace tivlo
