// The word letters mina .. minz (family "minlettre"): the small copies of the tapped letters
// that spell the word on the word row, and the operations that take them back.
#pragma once

#include "runtime/entity.h"
#include "state/names.h"

namespace tivlo {

class Game;

inline constexpr const char* kWordLetterFamily = names::kMinLettre;

class WordLetter : public Entity {
 public:
  explicit WordLetter(char letter) : letter_(letter) { drawRole = DrawRole::WordLetter; }
  // Takes its place from numero and its box from poscase, which the tap has just set.
  void create(Game& g) override;
  // Takes this letter and every letter after it back to their boxes.
  void press(Game& g) override;
  void destroy(Game& g) override;
  void fields(Fields& f) const override;

  char letter() const { return letter_; }

  int num = 0;  // its place in the word, from 1
  int pos = 0;  // the slot of the box it came from

 private:
  char letter_;
};

// positionminlettre: drawn small, at the place of its num.
void placeWordLetter(Game& g, WordLetter& w);
// vidermot: cuts the word to the letters left of this one.
void cutWordBefore(Game& g, WordLetter& w);
// detruireletremin: marks the word changed and removes this letter and every one right of it.
void removeWordLettersFrom(Game& g, WordLetter& w);
// codedestructionlettremin: the box this letter came from shows its letter again.
void showBoxLetterAgain(Game& g, WordLetter& w);
// viderminlettre: removes every word letter; each gives its letter back. The word itself is
// the caller's.
void clearWordLetters(Game& g);

}  // namespace tivlo
