// The result card of Le Défi du jour, drawn by the host over the game when an attempt ends.
#pragma once

#include "defi/card.h"
#include "runtime/draw.h"

namespace tivlo {

// Draws the card into out (its own picture, 640 x 1136): the day, how the fight ended, its
// score and words on the panel, and the "Partager" and "Fermer" buttons.
void drawResultCard(const defi::ResultCard& c, DrawList& out);

// Draws the welcome screen's "DÉFI DU JOUR" button into out, in the screen units of a game
// whose design units are scaled by (sx, sy).
void drawChallengeButton(DrawList& out, double sx, double sy);

}  // namespace tivlo
