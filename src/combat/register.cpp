/*
 * Gives the game the kinds of the fight and then the combat screen. A lone kind ties one name to
 * one class, with a starting image for all but the barrier. The monsters are registered in a loop
 * instead, as numbered kinds under one shared name.
 */
#include "combat/register.h"

#include <memory>

#include "combat/attack_pad.h"
#include "combat/bonus.h"
#include "combat/combat_screen.h"
#include "combat/hero.h"
#include "combat/monsters.h"
#include "combat/prompt.h"
#include "runtime/game.h"
#include "state/names.h"

namespace tivlo {

void registerCombat(Game& g) {
  g.addLoneKind<Backdrop>(names::kBackCombat, kFirstBackdrop);
  g.addLoneKind<Barrier>(names::kBarriere1);
  g.addLoneKind<AttackPad>(names::kFondAttack, kPadInactive);
  g.addLoneKind<RatingMarker>(names::kNote, "spr_note");
  g.addLoneKind<ShuffleButton>(names::kBonusMelanger, "spr_bonusmelanger");
  g.addLoneKind<BoostButton>(names::kBonusForce, "spr_bonusforce");
  // No rule lights the lamp when the screen opens: every boosted attack has cost a boost.
  g.addLoneKind<PlainEntity>(names::kVoyantBoost, kLampOff);
  g.addLoneKind<Hero>(names::kTivloRepos, kHeroRestImage);
  for (int k = 1; k <= kMonsterCount; ++k) {
    // The factory captures k by value, so it keeps its own number once the loop has moved on: the
    // one made for k = 1 still builds Monster(1), beside the image spr_monstre1.
    g.addKind(KindDef{monsterKind(k), names::kMonstre, [k] { return std::make_unique<Monster>(k); },
                      "spr_monstre" + std::to_string(k)});
  }
  g.addLoneKind<PlainEntity>(names::kVieTivlo, "spr_vietivlo");
  g.addLoneKind<PlainEntity>(names::kDemiVieTivlo, "spr_demivietivlo");
  g.addLoneKind<PlainEntity>(names::kVieMonstre, "spr_viemonstre");
  g.addLoneKind<PlainEntity>(names::kDemiVieMonstre, "spr_demiviemonstre");
  g.addLoneKind<QuitQuestion>(names::kQuitter, "spr_quitter");
  g.addLoneKind<QuitYes>(names::kOui, "spr_oui");
  g.addLoneKind<QuitNo>(names::kNon, "spr_non");
  g.addScreen(combatScreen());
}

}  // namespace tivlo
