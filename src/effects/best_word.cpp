#include "effects/best_word.h"

#include <vector>

#include "runtime/game.h"
#include "state/names.h"
#include "tray/letter_box.h"
#include "tray/letters.h"

namespace tivlo::effects {

std::string dealtLetters(Game& g) {
  std::string out;
  if (g.screenName() != names::kRoomCombat) return out;
  for (int slot = 1; slot <= 16; ++slot) {
    LetterBox* box = boxOfSlot(g, slot);
    if (!box) continue;
    if (const char c = letterOfBoxImage(box->malettre)) out += c;
  }
  return out;
}

void BestWord::load(KeyValueFiles& files, std::string_view fileName) {
  if (loaded()) return;
  finder_ = WordFinder::fromDictionary(files, fileName);
}

std::string BestWord::best(std::string_view letters) const {
  if (!finder_) return {};
  const std::vector<std::string> words = finder_->best(letters, 1);
  return words.empty() ? std::string() : words.front();
}

void ChapterWords::played(const std::string& word, const std::string& best) {
  if (word.size() > longestPlayed.size()) longestPlayed = word;
  if (best.size() > word.size() && best.size() > longestMissed.size()) longestMissed = best;
}

}  // namespace tivlo::effects
