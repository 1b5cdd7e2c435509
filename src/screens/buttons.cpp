#include "screens/buttons.h"

#include "runtime/game.h"
#include "state/names.h"

namespace tivlo {

void LinkButton::press(Game& g) {
  if (click_) g.audio().play(names::kClickButton, false);
  g.gotoScreen(target_);
}

void BackToWelcome::step(Game& g) {
  // Only the frame the key goes down: a held key must not carry on into the next screen.
  if (g.keyWentDown(kBackKey)) g.gotoScreen(names::kRoomAcceuil);
}

}  // namespace tivlo
