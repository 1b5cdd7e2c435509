// The image table: every picture the game shows, its size in design units and its origin
// (the point placed at the entity's position). Presses and contacts use these extents, so
// the fight's geometry lives here too:
//  - the hero (drawn at 0.57) reaches 35.3 units right of his position, the monster 36 units
//    left of its own, so a blow on a monster waiting at its home (408) lands on the hero's
//    40th step, at x = 336.7, past the middle (320); leaning back after a blow, the monster
//    is reached later still (x = 328.7, turned about its pivot, still past the middle);
//  - an advancing monster meets the hero at his home (56.7) on its 40th step, at x = 128,
//    short of the middle, so the strike always comes before the middle.
// tests/combat/test_geometry.cpp holds every monster and every pose of the hero to this.
#include "game/images.h"

#include <string>

#include "combat/combat_screen.h"
#include "combat/layout.h"
#include "runtime/game.h"
#include "state/chapters.h"
#include "state/rules.h"
#include "tray/letters.h"

namespace tivlo {

namespace {
ImageInfo centred(double w, double h) { return {w, h, w / 2, h / 2}; }
}  // namespace

void registerImages(Game& g) {
  ImageTable& t = g.images();

  // Backdrops, drawn from the top left corner: the menu's, the fight's first and every one the
  // chapter table names.
  for (const char* b : {"spr_fondmenu", kFirstBackdrop})
    t.add(b, {kDesignSize.width, kDesignSize.height, 0, 0});
  for (const ChapterRow& c : kChapterTable)
    if (c.backdrop) t.add(c.backdrop, {kDesignSize.width, kDesignSize.height, 0, 0});

  // Letter boxes and the small word letters.
  for (char c = 'A'; c <= 'Z'; ++c) {
    t.add(boxImage(c), centred(layout::kBoxSize, layout::kBoxSize));
    t.add(wordLetterImage(c), centred(60, 64));
  }
  t.add("spr_casevide", centred(layout::kBoxSize, layout::kBoxSize));

  // The attack pad, its rating marker, the bonus buttons and the boost lamp.
  t.add("spri_fondattack", centred(300, 84));
  t.add("spri_fondattack1", centred(300, 84));
  t.add("spr_note", centred(48, 48));
  t.add("spr_bonusmelanger", centred(80, 80));
  t.add("spr_bonusforce", centred(80, 80));
  t.add("booston", centred(34, 34));
  t.add("boostoff", centred(34, 34));

  // The hero: origin at his feet, towards his front (he faces right).
  for (const char* h : {"spr_tivlorepos", "spr_attaque1", "spr_attaque2", "spr_attaque3",
                        "spr_attaque4", "spr_attaque5"})
    t.add(h, {180, 240, 118, 240});
  // The monsters: origin at their feet, near their front (they face left).
  // Knocked back (turned 75 degrees clockwise), a monster turns about a point above its middle
  // rather than its front foot, so it lies back on the ground instead of sinking through it
  // into the word row.
  for (int i = 1; i <= kMonsterCount; ++i)
    t.add("spr_monstre" + std::to_string(i), {200, 200, 36, 200, true, 120, 100});

  // Life gauges: hearts as wide as their spacing (layout::kGaugeStep), side by side.
  for (const char* h : {"spr_vietivlo", "spr_demivietivlo", "spr_viemonstre", "spr_demiviemonstre"})
    t.add(h, centred(layout::kGaugeStep, layout::kGaugeStep));

  // The quit prompt.
  t.add("spr_quitter", centred(560, 260));
  t.add("spr_oui", centred(150, 72));
  t.add("spr_non", centred(150, 72));

  // Story, welcome and help screens.
  t.add("spr_tivloacc", {220, 290, 110, 290});
  t.add("spr_nuage", centred(200, 100));
  t.add("spr_bullepenser", centred(300, 200));
  t.add("spr_continuer", centred(260, 90));
  t.add("spr_titre", centred(520, 180));
  t.add("spr_start", centred(300, 100));
  t.add("spr_apropos", centred(300, 90));
  t.add("spr_boutonscore", centred(300, 90));
  t.add("spr_volon", centred(80, 80));
  t.add("spr_voloff", centred(80, 80));
  t.add("spr_retour", centred(220, 80));
  t.add("spr_aide", centred(600, 760));

  // Chapter screen: a button for each chapter, a lock on each but the first.
  t.add("spr_boutonchap", centred(140, 140));
  t.add("spr_lock", centred(60, 72));

  // Closing and score screens.
  t.add("spr_panneau", centred(600, 320));
  t.add("spr_ouicontinuer", centred(180, 80));
  t.add("spr_noncontinuer", centred(180, 80));
  t.add("spr_coupe", centred(580, 820));
  t.add("spr_gameover", centred(600, 320));
}

}  // namespace tivlo
