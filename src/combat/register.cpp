#include "combat/register.h"

#include <memory>

#include "combat/attack_pad.h"
#include "combat/bonus.h"
#include "combat/combat_screen.h"
#include "combat/hero.h"
#include "combat/monsters.h"
#include "combat/prompt.h"
#include "runtime/game.h"

namespace tivlo {

void registerCombat(Game& g) {
  g.addKind<Backdrop>("backcombat", "backcombat", kFirstBackdrop);
  g.addKind<Barrier>("barriere1", "barriere1");
  g.addKind<AttackPad>("fondattack", "fondattack", kPadInactive);
  g.addKind<RatingMarker>("note", "note", "spr_note");
  g.addKind<ShuffleButton>("bonusmelanger", "bonusmelanger", "spr_bonusmelanger");
  g.addKind<BoostButton>("bonusforce", "bonusforce", "spr_bonusforce");
  // No rule lights the lamp when the screen opens: every boosted attack has cost a boost.
  g.addKind<PlainEntity>("voyantboost", "voyantboost", kLampOff);
  g.addKind<Hero>("tivlorepos", "tivlorepos", kHeroRestImage);
  for (int k = 1; k <= kMonsterCount; ++k) {
    g.addKind(KindDef{monsterKind(k), "monstre", [k] { return std::make_unique<Monster>(k); },
                      "spr_monstre" + std::to_string(k)});
  }
  g.addKind<PlainEntity>("vietivlo", "vietivlo", "spr_vietivlo");
  g.addKind<PlainEntity>("demivietivlo", "demivietivlo", "spr_demivietivlo");
  g.addKind<PlainEntity>("viemonstre", "viemonstre", "spr_viemonstre");
  g.addKind<PlainEntity>("demiviemonstre", "demiviemonstre", "spr_demiviemonstre");
  g.addKind<QuitQuestion>("quitter", "quitter", "spr_quitter");
  g.addKind<QuitYes>("oui", "oui", "spr_oui");
  g.addKind<QuitNo>("non", "non", "spr_non");
  g.addScreen(combatScreen());
}

}  // namespace tivlo
