#include "tray/letter_box.h"

#include "runtime/game.h"

namespace tivlo {

void LetterBox::create(Game&) {
  pos = slot_;
  malettre.clear();
}

void LetterBox::press(Game&) {
  // The tap on a box comes with the word composition.
}

void LetterBox::fields(Fields& f) const {
  f.add("pos", pos);
  f.add("malettre", malettre);
  f.add("maletre", maletre);
}

LetterBox* boxOfSlot(Game& g, int slot) {
  const std::string name = "casevid" + std::to_string(slot);
  return dynamic_cast<LetterBox*>(g.find(name));
}

}  // namespace tivlo
