#include "tray/register.h"

#include <memory>
#include <string>

#include "runtime/game.h"
#include "tray/letter_box.h"

namespace tivlo {

void registerTray(Game& g) {
  for (int slot = 1; slot <= 16; ++slot) {
    g.addKind(KindDef{"casevid" + std::to_string(slot), "casevid",
                      [slot] { return std::make_unique<LetterBox>(slot); }, kEmptyBoxImage});
  }
}

}  // namespace tivlo
