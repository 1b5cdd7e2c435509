// The words played as French writes them: the list under "MOTS TROUVES" shows each word in
// the capitals of its first spelling in the dictionary (TELECHARGER shows as TÉLÉCHARGER,
// COEUR as CŒUR), while the game keeps and saves the word as it was typed.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/kvfiles.h"

namespace tivlo::effects {

// Every capital other than A-Z that the dictionary's spellings give, written out (not escaped)
// so that the browser's fonts, cut down to the characters the sources hold, keep them too; a
// test holds the dictionary and the fonts to it.
inline constexpr const char* kSpellingCapitals = "ÀÁÂÄÅÆÇÈÉÊËÎÏÑÓÔÖÚÛÜŒ'";

// The capitals a word is shown in: its first spelling in the dictionary data file, in
// capitals; the word itself when the file gives it no spelling (a word it does not hold, an
// empty word).
std::string shownSpelling(KeyValueFiles& files, std::string_view fileName, std::string_view word);

// The characters a text draws (code points of its UTF-8): CŒUR draws four, AUJOURD'HUI eleven.
std::size_t drawnLetters(std::string_view text);

// The shown forms of the words met so far, looked up once each, so that drawing never reads
// the dictionary.
class SpelledWords {
 public:
  // Looks the word up the first time it comes; later calls cost a map search.
  const std::string& learn(KeyValueFiles& files, std::string_view fileName,
                           const std::string& word);
  // The shown form of a word learnt before, or nullptr.
  const std::string* find(const std::string& word) const;

 private:
  std::map<std::string, std::string, std::less<>> shown_;
};

}  // namespace tivlo::effects
