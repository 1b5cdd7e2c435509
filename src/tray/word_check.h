// The word check and its rating: whether the word being spelled stands in the dictionary, and
// how its length is praised.
#pragma once

#include <string>
#include <string_view>

namespace tivlo {

class Game;
class KeyValueFiles;

// Whether the word stands in the game's dictionary (lookUpEntry in tray/dictionary.h: opened
// and closed whatever the word's length, a word shorter than the shortest never in it).
bool lookUpWord(KeyValueFiles& files, std::string_view word);

// The band of a word's length, shared by the rating and the attack: 1 for 6 letters or fewer,
// 2 for 7-8, 3 for 9-10, 4 for 11-12, 5 for 13 and more.
constexpr int lengthBand(int letters) {
  if (letters <= 6) return 1;
  if (letters <= 8) return 2;
  if (letters <= 10) return 3;
  if (letters <= 12) return 4;
  return 5;
}

// "BIEN", "TRES BIEN", "EXCELLENT", "GENIAL", "INCROYABLE" by band.
const char* ratingText(int letters);

}  // namespace tivlo
