/*
 * Reads the letters dealt, finds the longest dictionary word they spell, and decides whether to
 * name a word or praise the one played. BestWord answers either from whole_, one finder over a
 * compiled image, or from finders_, one per length. The second form is built by repeated step()
 * calls, with keys_, next_ and made_ carrying the progress from one call to the next. verdict()
 * then compares lengths alone, and ChapterWords keeps the longest results.
 */
#include "effects/best_word.h"

#include <algorithm>
#include <vector>

#include "runtime/game.h"
#include "state/names.h"
#include "state/rules.h"
#include "tray/dictionary.h"
#include "tray/letter_box.h"
#include "tray/letters.h"

namespace tivlo::effects {

std::string dealtLetters(const Game& g) {
  std::string out;
  if (g.screenName() != names::kRoomCombat) return out;
  for (int slot = 1; slot <= kTraySlots; ++slot) {
    const LetterBox* box = boxOfSlot(g, slot);
    if (!box) continue;
    // A zero letter adds nothing, so the string can be shorter than the tray.
    if (const char c = letterOfBoxImage(box->dealtImage)) out += c;
  }
  return out;
}

bool BestWord::step(KeyValueFiles& files, std::string_view fileName, std::size_t slice) {
  if (built()) return true;
  if (!listed_) {
    files.open(fileName, Place::Data);
    if (auto image = files.image()) {
      // The compiled dictionary is searched where it lies: nothing to build.
      files.close();
      whole_.emplace(std::move(image));
      listed_ = true;
      // Makes built() true although finders_ stays empty; best() and loaded() look at whole_
      // first.
      made_ = kMinLetters;
      return true;
    }
    keys_ = files.keys(names::kDictSection);
    files.close();
    // A dictionary not in yet (the browser fetches it after the first frame) is listed again
    // at the next step.
    listed_ = !keys_.empty();
    return false;
  }
  if (next_ < keys_.size()) {
    const std::string_view prefix = names::kDictPrefix;
    files.open(fileName, Place::Data);
    // Compares what is left, since next_ + slice could wrap: finish() passes the largest size_t.
    const std::size_t end = keys_.size() - next_ > slice ? next_ + slice : keys_.size();
    for (; next_ < end; ++next_) {
      const std::string& key = keys_[next_];
      // For a key shorter than the prefix this wraps to a huge count, which the tests below
      // refuse.
      const std::size_t letters = key.size() - prefix.size();
      if (key.compare(0, prefix.size(), prefix) != 0 || letters < kMinLetters ||
          letters > kMaxLetters)
        continue;
      if (dictionaryHolds(files, key)) words_[letters].emplace_back(key, prefix.size());
    }
    files.close();
    // Given back to the system: `keys_ = {}` would keep every byte of the list's room.
    if (next_ == keys_.size()) std::vector<std::string>().swap(keys_);
    return false;
  }
  // One length a step, the longest first.
  --made_;
  finders_[made_].emplace(words_[made_]);
  std::vector<std::string>().swap(words_[made_]);
  return built();
}

void BestWord::finish(KeyValueFiles& files, std::string_view fileName) {
  while (!step(files, fileName, static_cast<std::size_t>(-1))) {
  }
}

bool BestWord::loaded() const {
  if (whole_) return !whole_->empty();
  return built() && std::any_of(finders_.begin(), finders_.end(),
                                [](const auto& f) { return f && f->size() > 0; });
}

void BestWord::again() {
  if (!built() || loaded()) return;
  *this = BestWord{};
}

std::string BestWord::best(std::string_view letters) const {
  if (whole_) {
    const std::vector<std::string> words = whole_->best(letters, 1);
    return words.empty() ? std::string() : words.front();
  }
  // The longest words first: the first finder that spells one has the answer.
  for (std::size_t len = kMaxLetters; len >= kMinLetters; --len) {
    if (!finders_[len]) continue;
    const std::vector<std::string> words = finders_[len]->best(letters, 1);
    if (!words.empty()) return words.front();
  }
  return {};
}

DealVerdict verdict(const std::string& played, const std::string& longest,
                    const std::string& common) {
  // Played 5 letters, common 7, longest 9 names the common word; with common 5 it praises; played
  // 6 with common 5 names the longest.
  if (common.size() > played.size()) return {common, false};
  if (longest.empty()) return {};
  if (played.size() >= longest.size() || (!common.empty() && played.size() == common.size()))
    return {{}, true};
  return {longest, false};
}

void ChapterWords::played(const std::string& word, const std::string& named) {
  if (word.size() > longestPlayed.size()) longestPlayed = word;
  // An empty `named` is never the longer, so praise leaves longestMissed alone.
  if (named.size() > word.size() && named.size() > longestMissed.size()) longestMissed = named;
}

}  // namespace tivlo::effects
