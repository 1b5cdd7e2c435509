#include "tray/letter_box.h"

#include "runtime/game.h"
#include "state/game_state.h"
#include "state/names.h"
#include "state/sounds.h"
#include "tray/layout.h"
#include "tray/letters.h"

namespace tivlo {

void LetterBox::create(Game&) {
  pos = slot_;
  malettre.clear();
}

bool LetterBox::full() const { return image != kEmptyBoxImage; }

void LetterBox::press(Game& g) {
  if (!full()) return;
  GameState& s = gs(g);
  s.poscase = pos;
  s.numero += 1;
  creerlettremin(g, *this);
  recuperelettre(*this);
  s.mot += maletre;
  // Emptying the box is what makes a held press count once.
  image = kEmptyBoxImage;
}

void LetterBox::fields(Fields& f) const {
  f.add("pos", pos);
  f.add("malettre", malettre);
  f.add("maletre", maletre);
}

const LetterBox* boxOfSlot(const Game& g, int slot) {
  return g.findAs<LetterBox>(names::numberedKind(names::kCaseVid, slot));
}

LetterBox* boxOfSlot(Game& g, int slot) {
  return g.findAs<LetterBox>(names::numberedKind(names::kCaseVid, slot));
}

void creerlettremin(Game& g, LetterBox& box) {
  gs(g).son = 3;
  g.audio().play(names::kClickLettre, false);
  const char letter = letterOfBoxImage(box.image);
  if (letter == 0) return;
  // The word letter places itself on the row from its own number.
  g.spawn(wordLetterKind(letter), 0, g.sy(layout::kWordRowY));
}

void recuperelettre(LetterBox& box) {
  const char letter = letterOfBoxImage(box.malettre);
  box.maletre = letter ? std::string(1, letter) : std::string();
}

}  // namespace tivlo
