/*
 * Moves the hero between his home and the monster according to his image. The attack pad gives him
 * an attack image, each step then carries him right, and a contact past the middle restores the
 * resting image, the home position and GameState::attack, which lets the pad play again. Life lost
 * in a contact is acted on by a step, which opens the game-over screen.
 */
#include "combat/hero.h"

#include "combat/gauge.h"
#include "combat/layout.h"
#include "runtime/game.h"
#include "runtime/numbers.h"
#include "state/chapters.h"
#include "state/game_state.h"
#include "state/names.h"
#include "state/sounds.h"

namespace tivlo {

namespace L = layout;

int heroStartingLife(int chap) {
  const ChapterRow* row = chapterRow(chap);
  return (row ? row : chapterRow(1))->heroLife;
}

void Hero::create(Game& g) {
  GameState& s = gs(g);
  vitesse = 7;
  tempsredresse = 30;
  montemps = 5;
  deepBreathNext = 1;
  s.tivlo_attack = 1;
  vie = heroStartingLife(s.chap);
  scaleX = L::kHeroScale;
  scaleY = L::kHeroScale;
}

void Hero::step(Game& g) {
  if (rotation == kTiltedHero) {
    tempsredresse -= 1;
    if (tempsredresse <= 0) rotation = 0;
  }
  if (image == kHeroRestImage) {
    montemps -= 1;
    if (montemps <= 0) {
      // Every 5 resting steps the height switches between 0.5754717 and 0.57, so a full breath
      // takes 10.
      scaleY = (deepBreathNext == 1) ? L::kHeroBreathIn : L::kHeroScale;
      deepBreathNext = (deepBreathNext == 1) ? 0 : 1;
      montemps = 5;
    }
  } else {
    x += g.sx(vitesse);
  }
  if (approxLe(vie, 0)) g.gotoScreen(names::kRoomOver);
}

void Hero::contact(Game& g, Entity& other) {
  if (other.family() != names::kMonstre) return;
  // The monster's contact handler compares its own position with the same middle line, so each
  // side settles its part separately; a hero exactly on the line counts as struck.
  if (x > g.middleX()) {
    // The blow lands: home again, ready for the next word.
    image = kHeroRestImage;
    x = g.sx(L::kHeroHomeX);
    gs(g).attack = 1;
    g.audio().play(names::kSoundCoupChap1, false);
  } else {
    // The monster got here first. A running hero keeps running.
    vie -= 1;
    g.audio().play(names::kSoundCoupSutTivlo, false);
    rotation = kTiltedHero;
    tempsredresse = 30;
  }
}

void Hero::overlay(Game& g, DrawList& out) {
  drawGauge(g, out, {names::kVieTivlo, names::kDemiVieTivlo, L::kHeroGaugeFirstX, L::kGaugeStep},
            vie);
}

void Hero::fields(Fields& f) const {
  f.add("vie", vie);
  f.add("vitesse", vitesse);
  f.add("tempsredresse", tempsredresse);
  f.add("montemps", montemps);
  f.add("v", deepBreathNext);
}

}  // namespace tivlo
