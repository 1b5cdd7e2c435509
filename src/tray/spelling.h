// The word as French writes it: the spellings the dictionary keeps as each word's value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tivlo {

class KeyValueFiles;

// The spellings a dictionary value gives for `word` (a word in the game's form, "PECHE"),
// first the one to show: the value's parts between '|' that fold to the word, in their order
// ("pèche|pêche" gives pèche, pêche). A part is refused that carries more than two combining
// accents on a letter, or an apostrophe not between two letters: what the folding drops must
// not make a spelling longer than its word allows. A value with no such part ("1", any other
// mark of a word) gives the word in lower case ("chat"); "false" gives nothing.
std::vector<std::string> spellingsOf(std::string_view word, std::string_view value);

// The word's spellings from its value in the dictionary data file (lookUpEntry), none when it
// is not a word.
std::vector<std::string> spellings(KeyValueFiles& files, std::string_view fileName,
                                   std::string_view word);

// A spelling in capitals, accents and ligatures kept: "télécharger" -> "TÉLÉCHARGER",
// "cœur" -> "CŒUR", "aujourd'hui" -> "AUJOURD'HUI". Letters other than a-z and the lower-case
// Latin-1 letters, œ and ÿ are left as they are.
std::string capitalSpelling(std::string_view spelling);

}  // namespace tivlo
