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
  g.addKind<Backdrop>(names::kBackCombat, names::kBackCombat, kFirstBackdrop);
  g.addKind<Barrier>(names::kBarriere1, names::kBarriere1);
  g.addKind<AttackPad>(names::kFondAttack, names::kFondAttack, kPadInactive);
  g.addKind<RatingMarker>(names::kNote, names::kNote, "spr_note");
  g.addKind<ShuffleButton>(names::kBonusMelanger, names::kBonusMelanger, "spr_bonusmelanger");
  g.addKind<BoostButton>(names::kBonusForce, names::kBonusForce, "spr_bonusforce");
  // No rule lights the lamp when the screen opens: every boosted attack has cost a boost.
  g.addKind<PlainEntity>(names::kVoyantBoost, names::kVoyantBoost, kLampOff);
  g.addKind<Hero>(names::kTivloRepos, names::kTivloRepos, kHeroRestImage);
  for (int k = 1; k <= kMonsterCount; ++k) {
    g.addKind(KindDef{monsterKind(k), names::kMonstre, [k] { return std::make_unique<Monster>(k); },
                      "spr_monstre" + std::to_string(k)});
  }
  g.addKind<PlainEntity>(names::kVieTivlo, names::kVieTivlo, "spr_vietivlo");
  g.addKind<PlainEntity>(names::kDemiVieTivlo, names::kDemiVieTivlo, "spr_demivietivlo");
  g.addKind<PlainEntity>(names::kVieMonstre, names::kVieMonstre, "spr_viemonstre");
  g.addKind<PlainEntity>(names::kDemiVieMonstre, names::kDemiVieMonstre, "spr_demiviemonstre");
  g.addKind<QuitQuestion>(names::kQuitter, names::kQuitter, "spr_quitter");
  g.addKind<QuitYes>(names::kOui, names::kOui, "spr_oui");
  g.addKind<QuitNo>(names::kNon, names::kNon, "spr_non");
  g.addScreen(combatScreen());
}

}  // namespace tivlo
