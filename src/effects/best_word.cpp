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

bool BestWord::step(KeyValueFiles& files, std::string_view fileName, std::size_t slice) {
  if (finder_) return true;
  if (!listed_) {
    files.open(fileName, Place::Data);
    keys_ = files.keys(names::kDictSection);
    files.close();
    listed_ = true;
    words_.reserve(keys_.size());
    return false;
  }
  if (next_ < keys_.size()) {
    const std::string_view prefix = names::kDictPrefix;
    files.open(fileName, Place::Data);
    const std::size_t end = keys_.size() - next_ > slice ? next_ + slice : keys_.size();
    for (; next_ < end; ++next_) {
      const std::string& key = keys_[next_];
      if (key.compare(0, prefix.size(), prefix) != 0) continue;
      if (files.readText(names::kDictSection, key, names::kDictMissing) != names::kDictMissing)
        words_.emplace_back(key, prefix.size());
    }
    files.close();
    if (next_ < keys_.size()) return false;
  }
  finder_.emplace(words_);
  keys_ = {};
  words_ = {};
  return true;
}

void BestWord::finish(KeyValueFiles& files, std::string_view fileName) {
  while (!step(files, fileName, keys_.size() + 1)) {
  }
}

void BestWord::again() {
  if (!finder_ || finder_->size() > 0) return;
  finder_.reset();
  listed_ = false;
  next_ = 0;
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
