// The best word a deal held: when the hero's blow lands after a word shorter than the longest
// the letters could spell, the layer says which word it was ("Il y avait : SISMOLOGIE"), and
// the chapter-cleared screen recalls the chapter's longest word played and longest missed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/kvfiles.h"
#include "tray/wordfinder.h"

namespace tivlo {
class Game;
}

namespace tivlo::effects {

// The sixteen letters of the deal on screen, slot by slot, those out in the word included (a
// box keeps the letter dealt to it while the letter is out); empty off the combat screen.
std::string dealtLetters(Game& g);

// The word finder over the game's dictionary, built once: the longest word of a deal.
class BestWord {
 public:
  // Builds the finder from the dictionary data file, unless one that holds words is built.
  void load(KeyValueFiles& files, std::string_view fileName);
  bool loaded() const { return finder_ && finder_->size() > 0; }
  // The longest word the letters spell (the first of them in alphabetical order), or "" when
  // there is none or the finder is not built.
  std::string best(std::string_view letters) const;

 private:
  std::optional<WordFinder> finder_;
};

// What a chapter's fight brought: its longest word played and the longest word a deal held
// that was not played (in the game's form), the first of each length kept.
struct ChapterWords {
  std::string longestPlayed, longestMissed;
  // A word played from a deal whose longest word was `best`.
  void played(const std::string& word, const std::string& best);
  bool operator==(const ChapterWords&) const = default;
};

}  // namespace tivlo::effects
