// The sixteen letter boxes casevid1 .. casevid16: slots 1 .. 16 of the deal, and the tap that
// gives a box's letter to the word.
#pragma once

#include <string>

#include "runtime/entity.h"

namespace tivlo {

class Game;

class LetterBox : public Entity {
 public:
  explicit LetterBox(int slot) : slot_(slot) {}
  void create(Game& g) override;
  // The tap: a full box gives its letter to the word and empties. It runs on every held frame;
  // the empty box stops the frames after the first.
  void press(Game& g) override;
  void fields(Fields& f) const override;

  bool full() const;

  // Shown by fields() under the names pos, malettre and maletre.
  int pos = 0;             // the box's slot, the number in its name
  std::string dealtImage;  // box image of the letter dealt to it; kept while the letter is out
  std::string letter;      // its capital letter, set at each tap

 private:
  int slot_;
};

// The box of a slot, or null when it is not on screen.
LetterBox* boxOfSlot(Game& g, int slot);
const LetterBox* boxOfSlot(const Game& g, int slot);

// creerlettremin, in the context of the tapped box: marks the word changed, clicks, and spawns
// the word letter of the letter the box shows (its create handler runs at once).
void spawnWordLetter(Game& g, LetterBox& box);
// recuperelettre, in the context of the tapped box: its capital letter, from the image held in
// dealtImage.
void takeBoxLetter(LetterBox& box);

inline constexpr const char* kEmptyBoxImage = "spr_casevide";

}  // namespace tivlo
