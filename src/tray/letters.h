// The 26 letters: box image, word-letter kind, and how the deal treats each.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tivlo {

struct LetterInfo {
  char letter;      // 'A'..'Z'
  bool offered;     // K and W are never dealt
  bool vowel;       // A E I O U
  char counterKey;  // lower-case letter; Q, X, Y and Z share 'x'
  int cap;          // most letters under that key in one deal
};

const std::array<LetterInfo, 26>& letterTable();
// "spr_lettea" for 'A' ... "spr_lettez" for 'Z'.
std::string boxImage(char letter);
// "mina" for 'A' ... "minz" for 'Z'.
std::string wordLetterKind(char letter);
// "spr_mina" ...: the small image a word letter shows.
std::string wordLetterImage(char letter);
// The capital letter of a box image, or 0 when the text is no letter's box image.
char letterOfBoxImage(std::string_view image);
// The capital letter of a word-letter kind name, or 0.
char letterOfWordKind(std::string_view kind);

// Slots 2, 4, 7, 9, 10, 12, 14 and 16 always take a vowel.
bool isVowelSlot(int slot);

}  // namespace tivlo
