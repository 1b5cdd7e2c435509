#include "tray/register.h"

#include <memory>
#include <string>

#include "runtime/game.h"
#include "state/names.h"
#include "state/rules.h"
#include "tray/letter_box.h"
#include "tray/letters.h"
#include "tray/word_letter.h"

namespace tivlo {

void registerTray(Game& g) {
  for (int slot = 1; slot <= kTraySlots; ++slot) {
    g.addKind(KindDef{names::numberedKind(names::kCaseVid, slot), names::kCaseVid,
                      [slot] { return std::make_unique<LetterBox>(slot); }, kEmptyBoxImage});
  }
  // All twenty-six, K and W too, though the deal never offers those two.
  for (char c = 'A'; c <= 'Z'; ++c) {
    g.addKind(KindDef{wordLetterKind(c), kWordLetterFamily,
                      [c] { return std::make_unique<WordLetter>(c); }, wordLetterImage(c)});
  }
}

}  // namespace tivlo
