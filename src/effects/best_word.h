// The best word a deal held: when the hero's blow lands after a word shorter than the longest
// the letters could spell, the layer says which word it was ("Il y avait : SISMOLOGIE"), a
// common one where it can, or praises the longest; and the chapter-cleared screen recalls the
// chapter's longest word played and longest missed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kvfiles.h"
#include "tray/wordfinder.h"

namespace tivlo {
class Game;
}

namespace tivlo::effects {

// The sixteen letters of the deal on screen, slot by slot, those out in the word included (a
// box keeps the letter dealt to it while the letter is out); empty off the combat screen.
std::string dealtLetters(const Game& g);

// The word finder over the game's dictionary. A dictionary answered by its compiled image is
// searched in the image from the first step on. One read from its text (a dictionary the
// player edited) is built once, a step a frame from the welcome screen on, so that no frame
// carries the whole build: the keys listed first, then their values read a slice at a time,
// then one finder for each length of word, the longest first.
class BestWord {
 public:
  // Dictionary values read by one step.
  static constexpr std::size_t kSlice = 20000;
  static constexpr std::size_t kMinLetters = kShortestWord, kMaxLetters = kLongestWord;
  // One step of the build; true once the finder is built. A dictionary that held no word
  // leaves the finder empty; again() then starts the build over.
  bool step(KeyValueFiles& files, std::string_view fileName, std::size_t slice = kSlice);
  // The rest of the build at once (a word played before the steps were through).
  void finish(KeyValueFiles& files, std::string_view fileName);
  // Starts the build over when it ended with no word (the dictionary came late).
  void again();
  bool built() const { return made_ <= kMinLetters; }
  bool loaded() const;
  // The longest word the letters spell (the first of them in alphabetical order), or "" when
  // there is none or the finder is not built.
  std::string best(std::string_view letters) const;

 private:
  std::optional<WordFinder> whole_;                                 // over the image
  std::array<std::optional<WordFinder>, kMaxLetters + 1> finders_;  // by length
  std::array<std::vector<std::string>, kMaxLetters + 1> words_;     // by length, while building
  std::vector<std::string> keys_;
  bool listed_ = false;
  std::size_t next_ = 0;                // the next key whose value is read
  std::size_t made_ = kMaxLetters + 1;  // the finders of this length and longer are made
};

// What to say of a deal once a word played from it has struck: the word to name ("Il y avait"),
// or praise for the longest. `longest` is the longest word the deal held, `common` its longest
// common word ("" when it held none). The common word is named when it is longer than the
// word played; a word as long as the longest, or as the longest common word, is praised; else
// the longest of all is named.
struct DealVerdict {
  std::string named;  // in the game's form; "" when nothing is named
  bool praised = false;
  bool operator==(const DealVerdict&) const = default;
};
DealVerdict verdict(const std::string& played, const std::string& longest,
                    const std::string& common);

// What a chapter's fight brought: its longest word played and the longest word named after a
// deal (in the game's form: see verdict), the first of each length kept. A deal thrown away by
// the shuffle counts as one played with no word.
struct ChapterWords {
  std::string longestPlayed, longestMissed;
  // A word played ("" for none) from a deal whose verdict named `named`.
  void played(const std::string& word, const std::string& named);
  bool operator==(const ChapterWords&) const = default;
};

}  // namespace tivlo::effects
