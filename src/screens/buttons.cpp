#include "screens/buttons.h"

#include "runtime/game.h"

namespace tivlo {

void LinkButton::press(Game& g) {
  if (click_) g.audio().play(kClickSound, false);
  g.gotoScreen(target_);
}

void BackToWelcome::step(Game& g) {
  // Only the frame the key goes down: a held key must not carry on into the next screen.
  if (g.keyWentDown(kBackKey)) g.gotoScreen("roomacceuil");
}

}  // namespace tivlo
