/*
 * Deals by trial: each slot draws at random until a letter fits the slot's class, vowel or not,
 * and its counter is under its cap.
 */
#include "tray/deal.h"

#include <string>

#include "runtime/game.h"
#include "state/names.h"
#include "state/rules.h"
#include "tray/letter_box.h"
#include "tray/letters.h"

namespace tivlo {

void dealLetters(Game& g) {
  KeyValueFiles& files = g.files();
  files.open(names::kLetterFile);
  // A file left by an earlier deal, or an earlier run, changes nothing: every count restarts.
  if (files.sectionExists(names::kLetterSection)) files.deleteSection(names::kLetterSection);

  static const std::string offered = [] {
    std::string s;
    for (const LetterInfo& l : letterTable())
      if (l.offered) s += l.letter;
    return s;
  }();

  for (int slot = 1; slot <= kTraySlots; ++slot) {
    const bool wantVowel = isVowelSlot(slot);
    for (;;) {
      const char c =
          offered[static_cast<std::size_t>(g.random().below(static_cast<int>(offered.size())))];
      // Needs letterTable() in alphabetical order from A.
      const LetterInfo& info = letterTable()[static_cast<std::size_t>(c - 'A')];
      if (info.vowel != wantVowel) continue;
      const std::string key(1, info.counterKey);
      const double count = files.readNumber(names::kLetterSection, key, 0);
      // With a cap of 2, counts 0 and 1 pass and a third is redrawn. Each class needs enough room
      // under its caps to fill its slots, or the loop never ends.
      if (count >= info.cap) continue;
      // A slot without a box still uses up a count.
      if (LetterBox* box = boxOfSlot(g, slot)) {
        box->image = boxImage(c);
        box->dealtImage = box->image;
      }
      files.writeNumber(names::kLetterSection, key, count + 1);
      break;
    }
  }
  files.close();
}

}  // namespace tivlo
