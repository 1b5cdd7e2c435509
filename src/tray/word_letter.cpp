/*
 * Places each new letter on the word row and undoes it when tapped: the press shortens the word,
 * then removes this letter and the later ones, and each removal gives a letter back to its box.
 */
#include "tray/word_letter.h"

#include <string>

#include "runtime/game.h"
#include "state/game_state.h"
#include "tray/layout.h"
#include "tray/letter_box.h"

namespace tivlo {

void WordLetter::create(Game& g) {
  GameState& s = gs(g);
  num = s.numero;
  placeWordLetter(g, *this);
  pos = s.poscase;
}

void WordLetter::press(Game& g) {
  cutWordBefore(g, *this);
  removeWordLettersFrom(g, *this);
}

void WordLetter::destroy(Game& g) { showBoxLetterAgain(g, *this); }

void WordLetter::fields(Fields& f) const {
  f.add(names::kNumField, num);
  f.add("pos", pos);
}

void placeWordLetter(Game& g, WordLetter& w) {
  w.scaleX = layout::kWordScaleX;
  w.scaleY = layout::kWordScaleY;
  w.x = g.sx(layout::wordPlaceX(w.num));
}

void cutWordBefore(Game& g, WordLetter& w) {
  std::string& mot = gs(g).mot;
  // The count of letters before this one: pressing num 3 of "CHAT" keeps 2 and leaves "CH".
  const auto keep = static_cast<std::size_t>(w.num > 0 ? w.num - 1 : 0);
  if (mot.size() > keep) mot.resize(keep);
}

void removeWordLettersFrom(Game& g, WordLetter& w) {
  GameState& s = gs(g);
  s.son = kWordChanged;
  // The next tap adds 1 to this, so it refills the place freed here.
  s.numero = w.num - 1;
  // Places grow from left to right with num, so "at or right of this one" is every letter of
  // this place or a later one.
  const double from = w.x;
  for (Entity* e : g.entities())
    if (e->alive() && e->family() == kWordLetterFamily && e->x >= from) g.remove(*e);
}

void showBoxLetterAgain(Game& g, WordLetter& w) {
  // The box may be off screen, and then there is nothing to restore.
  if (LetterBox* box = boxOfSlot(g, w.pos)) box->image = box->dealtImage;
}

// Leaves numero as it is, along with the word.
void clearWordLetters(Game& g) {
  for (Entity* e : g.entities())
    if (e->alive() && e->family() == kWordLetterFamily) g.remove(*e);
}

}  // namespace tivlo
