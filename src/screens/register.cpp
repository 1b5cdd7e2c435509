#include "screens/register.h"

#include "runtime/game.h"
#include "screens/chapters.h"
#include "screens/closing.h"
#include "screens/story.h"
#include "screens/welcome.h"
#include "state/names.h"

namespace tivlo {

void registerScreens(Game& g) {
  // The menu backdrop, behind every screen of this folder.
  g.addLoneKind<PlainEntity>(names::kFondMenu, "spr_fondmenu");
  registerStory(g);
  registerWelcome(g);
  registerChapters(g);
  registerClosing(g);
}

}  // namespace tivlo
