/*
 * Finds the capitals a played word is drawn in and remembers them, so learn() must meet a word
 * before find() can give its form.
 */
#include "effects/spelled_list.h"

#include <vector>

#include "runtime/utf8.h"
#include "tray/spelling.h"

namespace tivlo::effects {

std::string shownSpelling(KeyValueFiles& files, std::string_view fileName, std::string_view word) {
  const std::vector<std::string> all = spellings(files, fileName, word);
  if (all.empty()) return std::string(word);
  return capitalSpelling(all.front());
}

std::size_t drawnLetters(std::string_view text) { return utf8::count(text); }

const std::string& SpelledWords::learn(KeyValueFiles& files, std::string_view fileName,
                                       const std::string& word) {
  auto it = shown_.find(word);
  // A word without a spelling is stored too, as itself, so it is not looked up again.
  if (it == shown_.end()) it = shown_.emplace(word, shownSpelling(files, fileName, word)).first;
  return it->second;
}

// The pointer stays good as more words are learnt: a std::map does not move its entries.
const std::string* SpelledWords::find(const std::string& word) const {
  auto it = shown_.find(word);
  return it == shown_.end() ? nullptr : &it->second;
}

}  // namespace tivlo::effects
