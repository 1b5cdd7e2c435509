#include "host/advert_card.h"

#include "host/card.h"

namespace tivlo {

void drawAdvertCard(const HouseAds& ads, DrawList& out) {
  using namespace card_look;
  const HouseAds::Card c = ads.card();
  const double w = HouseAds::kCardWidth, h = HouseAds::kCardHeight;
  CardDrawing card(out, w, h);
  card.band(0, 120);
  card.band(980, h);
  card.panel(c.panel);
  card.button({c.closeButton, c.closeLabel, c.closable});
  card.text("Publicité", 24, 60, kDim, Align::Left);
  card.heading("TIVLO", 250);
  card.text("le jeu de mots qui frappe fort", w / 2, 330);
  // The hero at rest, standing above the panel (his image's origin is at his feet).
  card.picture("spr_tivlorepos", w / 2 + 28, 660);
  card.lines(c.tip, c.panel);
  card.text("Jouez, gagnez des bonus, continuez l'aventure !", w / 2, 1040);
}

}  // namespace tivlo
