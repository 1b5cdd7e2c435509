/*
 * Runs one monster from its arrival to its fall. A hero's blow takes life, tilts it and sets
 * attack to 1; once upright it either falls or runs left until it meets the hero and jumps home.
 * Its fall sets the hero's life from the table, then opens another screen or puts the next monster
 * in its place.
 */
#include "combat/monsters.h"

#include "combat/gauge.h"
#include "combat/hero.h"
#include "combat/layout.h"
#include "runtime/game.h"
#include "runtime/numbers.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {

namespace L = layout;

std::string monsterKind(int number) { return names::numberedKind(names::kMonstre, number); }

void Monster::create(Game& g) {
  GameState& s = gs(g);
  vie = row().life;
  tempsredresse = 30;
  vitesse = 7;
  statut = 1;
  attack = 0;
  s.motniveau = 0;
  // The replacement has a number above 1, so its own create handler does not replace it again.
  if (number_ == 1 && s.chap >= 2 && s.chap <= kChapterCount)
    g.replace(*this, monsterKind(firstMonsterOf(s.chap)));
}

void Monster::step(Game& g) {
  if (rotation == kTiltedMonster) {
    tempsredresse -= 1;
    if (tempsredresse <= 0) rotation = 0;
  }
  // Life can run out at the blow itself, but the fall waits until the 40 steps of tilt are over;
  // MORT shows meanwhile.
  if (approxLe(vie, 0) && rotation == 0) {
    fall(g);
    return;
  }
  if (rotation == 0 && statut == 1 && attack == 1) x -= g.sx(vitesse);
}

void Monster::fall(Game& g) {
  statut = 0;
  if (auto* hero = dynamic_cast<Hero*>(g.find(names::kTivloRepos))) hero->vie = row().heroLifeAfter;
  if (row().after) {
    g.gotoScreen(row().after);
  } else {
    // The next one stands where this one fell, and waits for the hero's blow.
    g.replace(*this, monsterKind(number_ + 1));
  }
}

void Monster::contact(Game& g, Entity& other) {
  if (other.name() != names::kTivloRepos) return;
  if (x > g.middleX()) {
    rotation = kTiltedMonster;
    tempsredresse = kMonsterTilt;
    attack = 1;
    // tivlo_attack holds just the word's length, so a boost changes the hero's image and the score
    // but not the damage.
    vie -= row().damage(gs(g).tivlo_attack);
  } else {
    // It has struck the hero (his own rule takes the life) and jumps back home to wait.
    attack = 0;
    x = g.sx(L::kMonsterHomeX);
  }
}

void Monster::overlay(Game& g, DrawList& out) {
  drawGauge(g, out,
            {names::kVieMonstre, names::kDemiVieMonstre, L::kMonsterGaugeFirstX, -L::kGaugeStep},
            vie);
  if (approxLe(vie, 0)) {
    out.text("MORT", names::kFontMort, g.sx(L::kMortX), g.sy(L::kMortY), L::kMortInk, Align::Center,
             VAlign::Top);
  }
}

void Monster::fields(Fields& f) const {
  f.add("vie", vie);
  f.add("tempsredresse", tempsredresse);
  f.add("vitesse", vitesse);
  f.add("statut", statut);
  f.add("attack", attack);
}

}  // namespace tivlo
