/*
 * Turns a tap on a full box into one more letter of the word. The tap writes the slot and the new
 * count to the game state before it spawns the word letter, whose create() reads both.
 */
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
  dealtImage.clear();
}

bool LetterBox::full() const { return image != kEmptyBoxImage; }

void LetterBox::press(Game& g) {
  if (!full()) return;
  GameState& s = gs(g);
  s.poscase = pos;
  s.numero += 1;
  // Reads the letter from image, so it has to run before the box is emptied below.
  spawnWordLetter(g, *this);
  takeBoxLetter(*this);
  // Set by takeBoxLetter just above; earlier it would still be the letter of the box's previous
  // tap.
  s.mot += letter;
  // Emptying the box is what makes a held press count once.
  image = kEmptyBoxImage;
}

void LetterBox::fields(Fields& f) const {
  f.add("pos", pos);
  f.add("malettre", dealtImage);
  f.add("maletre", letter);
}

const LetterBox* boxOfSlot(const Game& g, int slot) {
  return g.findAs<LetterBox>(names::numberedKind(names::kCaseVid, slot));
}

LetterBox* boxOfSlot(Game& g, int slot) {
  return g.findAs<LetterBox>(names::numberedKind(names::kCaseVid, slot));
}

void spawnWordLetter(Game& g, LetterBox& box) {
  gs(g).son = kWordChanged;
  g.audio().play(names::kClickLettre, false);
  const char letter = letterOfBoxImage(box.image);
  if (letter == 0) return;
  // The word letter places itself on the row from its own number.
  g.spawn(wordLetterKind(letter), 0, g.sy(layout::kWordRowY));
}

void takeBoxLetter(LetterBox& box) {
  const char letter = letterOfBoxImage(box.dealtImage);
  box.letter = letter ? std::string(1, letter) : std::string();
}

}  // namespace tivlo
