// The house advert's card, drawn by the host over the game while it shows.
#pragma once

#include "game/house_ads.h"
#include "runtime/draw.h"

namespace tivlo {

// Draws the card as it shows now into out (its own picture, kCardWidth x kCardHeight): the
// game's name, the hero, the tip on its panel and the close button with its countdown.
void drawAdvertCard(const HouseAds& ads, DrawList& out);

}  // namespace tivlo
