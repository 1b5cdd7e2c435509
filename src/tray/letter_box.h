// The sixteen letter boxes casevid1 .. casevid16: slots 1 .. 16 of the deal.
#pragma once

#include <string>

#include "runtime/entity.h"

namespace tivlo {

class Game;

class LetterBox : public Entity {
 public:
  explicit LetterBox(int slot) : slot_(slot) {}
  void create(Game& g) override;
  void press(Game& g) override;
  void fields(Fields& f) const override;

  int pos = 0;            // the box's slot, the number in its name
  std::string malettre;   // box image of the letter dealt to it
  std::string maletre;    // its capital letter, set at each tap

 private:
  int slot_;
};

// The box of a slot, or null when it is not on screen.
LetterBox* boxOfSlot(Game& g, int slot);

inline constexpr const char* kEmptyBoxImage = "spr_casevide";

}  // namespace tivlo
