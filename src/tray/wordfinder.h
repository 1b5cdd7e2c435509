// The word finder: the longest words that a set of letters can spell.
//
// The tools, the harness and the autoplayer use it to play real words from the boxes on
// screen; the game's own word check never does (it looks the word up on every press).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/rules.h"

namespace tivlo {

class KeyValueFiles;
namespace dict {
class Image;
}

// A word list loaded once into a compact form: the words of each length back to back in
// alphabetical order, each with a signature of its letters (which letters it holds, which
// twice or more, which three times or more) so that most words are settled by two mask tests.
class WordFinder {
 public:
  WordFinder() = default;
  // Words in the game's form (3 to 16 letters A-Z, no K or W); anything else is left out and
  // duplicates count once.
  explicit WordFinder(const std::vector<std::string>& words);
  // The words of a compiled dictionary, searched where they lie: nothing is built.
  explicit WordFinder(std::shared_ptr<const dict::Image> image);
  // The same over another compiled word list: the words are the keys of `section` that follow
  // `prefix` ("" for keys that are the words themselves, as in commun.ini).
  WordFinder(std::shared_ptr<const dict::Image> image, std::string_view section,
             std::string_view prefix);

  // The dictionary as the game would read it: every key "123WORD" of section "dicto" of the
  // data file `fileName` whose value is not "false". A dictionary answered by its compiled
  // image is searched in the image; one read from its text is built into lists as above.
  static WordFinder fromDictionary(KeyValueFiles& files, std::string_view fileName);

  // The n longest words that `letters` can spell, each letter used at most as often as it is
  // given; longest first, then alphabetical. Characters other than A-Z in `letters` are
  // ignored.
  std::vector<std::string> best(std::string_view letters, std::size_t n) const;

  bool contains(std::string_view word) const;
  bool empty() const;
  std::size_t size() const;
  // The number of words of that many letters.
  std::size_t countOfLength(std::size_t letters) const;

 private:
  struct Signature {
    std::uint32_t once;    // bit i: letter 'A' + i appears
    std::uint32_t twice;   // bit i: it appears two or more times
    std::uint32_t thrice;  // bit i: three or more times; then the masks do not settle it
  };
  struct Bucket {
    std::string letters;  // words of one length, back to back
    std::vector<Signature> signatures;
  };
  std::array<Bucket, kLongestWord + 1> byLength_;  // index: word length, 3 to 16
  // The compiled dictionary instead, and its state after "123" in section "dicto" (or the
  // section and prefix given).
  std::shared_ptr<const dict::Image> image_;
  std::uint32_t words_ = 0;
  std::string section_, prefix_;
};

// The same answer as WordFinder::fromDictionary(files, fileName).best(letters, n), without
// building the finder: lists the keys of section "dicto", keeps those the letters can spell
// and checks each candidate through readText, longest first, until n are found.
std::vector<std::string> bestWords(KeyValueFiles& files, std::string_view fileName,
                                   std::string_view letters, std::size_t n);

}  // namespace tivlo
