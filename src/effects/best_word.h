// The best word a deal held: when the hero's blow lands after a word shorter than the longest
// the letters could spell, the layer says which word it was ("Il y avait : SISMOLOGIE"), and
// the chapter-cleared screen recalls the chapter's longest word played and longest missed.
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
std::string dealtLetters(Game& g);

// The word finder over the game's dictionary. A dictionary answered by its compiled image is
// searched in the image from the first step on. One read from its text (a dictionary the
// player edited) is built once, a step a frame from the welcome screen on, so that no frame
// carries the whole build: the keys listed first, then their values read a slice at a time,
// then one finder for each length of word, the longest first.
class BestWord {
 public:
  // Dictionary values read by one step.
  static constexpr std::size_t kSlice = 20000;
  static constexpr std::size_t kMinLetters = 3, kMaxLetters = 16;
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

// What a chapter's fight brought: its longest word played and the longest word a deal held
// that was not played (in the game's form), the first of each length kept.
struct ChapterWords {
  std::string longestPlayed, longestMissed;
  // A word played from a deal whose longest word was `best`.
  void played(const std::string& word, const std::string& best);
  bool operator==(const ChapterWords&) const = default;
};

}  // namespace tivlo::effects
