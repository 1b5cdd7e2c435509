/*
 * Spends the player's two bonuses from the counts in GameState and saves each new count at once. A
 * shuffle throws away the current word and deals again; a boost only lights the lamp, which the
 * attack pad later reads and puts out.
 */
#include "combat/bonus.h"

#include <string>

#include "combat/attack_pad.h"
#include "combat/layout.h"
#include "runtime/game.h"
#include "state/game_state.h"
#include "state/names.h"
#include "state/sounds.h"
#include "tray/deal.h"
#include "tray/word_letter.h"

namespace tivlo {

namespace L = layout;

namespace {
void drawCount(Game& g, DrawList& out, const Entity& button, int count) {
  out.text(std::to_string(count), names::kFontNbreBonus, button.x + g.sx(L::kBonusCountDX),
           button.y + g.sy(L::kBonusCountDY), L::kLabelInk, Align::Center, VAlign::Middle);
}
}  // namespace

// Starting at the full 90 lets the first press act at once; after a shuffle the count must climb
// again from 0.
void ShuffleButton::create(Game&) { tempsclick = kShuffleCoolDown; }

void ShuffleButton::step(Game&) {
  if (tempsclick < kShuffleCoolDown) tempsclick += 1;
}

void ShuffleButton::press(Game& g) {
  GameState& s = gs(g);
  if (s.melange <= 0 || tempsclick < kShuffleCoolDown) return;
  tempsclick = 0;
  s.melange -= 1;
  saveBonusCount(g, names::kShuffleKey, s.melange);
  g.audio().play(names::kSoundMelanger, false);
  s.numero = 0;
  s.mot.clear();
  clearWordLetters(g);
  dealLetters(g);
}

void ShuffleButton::overlay(Game& g, DrawList& out) { drawCount(g, out, *this, gs(g).melange); }

void ShuffleButton::fields(Fields& f) const { f.add("tempsclick", tempsclick); }

void BoostButton::press(Game& g) {
  GameState& s = gs(g);
  // The lamp is checked before the count, so pressing while it is lit costs nothing.
  for (Entity* e : g.entities())
    if (e->name() == names::kVoyantBoost && e->image == kLampOn) return;
  if (s.boost <= 0) return;
  for (Entity* e : g.entities())
    if (e->name() == names::kVoyantBoost) e->image = kLampOn;
  s.boost -= 1;
  saveBonusCount(g, names::kBoostKey, s.boost);
}

void BoostButton::overlay(Game& g, DrawList& out) { drawCount(g, out, *this, gs(g).boost); }

}  // namespace tivlo
