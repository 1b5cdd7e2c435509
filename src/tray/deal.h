// The deal: a fresh letter into each of the sixteen boxes.
#pragma once

namespace tivlo {

class Game;

// distribuerlettres. Fills every box from the one random source, counting the letters of each
// counter key in letre.ini (cleared first): one open, one read per draw that passes the class
// test, one write per slot, one close.
void dealLetters(Game& g);

}  // namespace tivlo
