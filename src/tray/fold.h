// Folding a written French word to the letters of the game.
#pragma once

#include <string>
#include <string_view>

namespace tivlo {

// The word as the game would spell it: upper case A-Z, accents and cedilla dropped
// ("été" -> "ETE"), Œ and Æ spelled out ("cœur" -> "COEUR"), apostrophes ' and ’ dropped
// ("aujourd'hui" -> "AUJOURDHUI"); combining accents of decomposed text are dropped too.
// Returns "" when the word can never be played: invalid UTF-8, a hyphen, space, digit or any
// other sign, fewer than 3 or more than 16 letters once folded, or a K or a W (never dealt).
// tools/dict/make-dicto.mjs folds the source word list the same way.
std::string foldWord(std::string_view utf8);

// Whether a text is already a word in the game's form: 3 to 16 letters A-Z, no K or W.
bool isGameWord(std::string_view word);

}  // namespace tivlo
