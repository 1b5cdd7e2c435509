/*
 * Runs the quit prompt off the shared pause value: the parts turn it into their visibility at
 * creation and on each step, the question reads it directly when drawn, and non clears it, hiding
 * the parts at their next step.
 */
#include "combat/prompt.h"

#include "combat/layout.h"
#include "runtime/game.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {

namespace L = layout;

void PromptPart::create(Game& g) { visible = gs(g).pause == 1; }

void PromptPart::step(Game& g) { visible = gs(g).pause == 1; }

void QuitQuestion::overlay(Game& g, DrawList& out) {
  if (gs(g).pause != 1) return;
  out.text("Voulez vous quitter la partie?", names::kFontNomChapitre, g.middleX(),
           g.sy(L::kPromptTextY), L::kPromptInk, Align::Center, VAlign::Middle);
}

void QuitYes::press(Game& g) {
  if (!visible) return;
  g.gotoScreen(names::kRoomAcceuil);
}

void QuitNo::press(Game& g) {
  if (!visible) return;
  gs(g).pause = 0;
}

}  // namespace tivlo
