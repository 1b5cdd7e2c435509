/*
 * Builds the deal's letter table and converts between capital letters and the names of their
 * images and kinds. The two reverse conversions check the whole name and give 0 for anything else,
 * so the image of an empty box can be passed to them as well.
 */
#include "tray/letters.h"

namespace tivlo {

const std::array<LetterInfo, 26>& letterTable() {
  // Built at the first call and kept, so the returned reference stays valid.
  static const std::array<LetterInfo, 26> table = [] {
    std::array<LetterInfo, 26> t{};
    for (int i = 0; i < 26; ++i) {
      const char c = static_cast<char>('A' + i);
      const bool vowel = c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
      const bool offered = c != 'K' && c != 'W';
      const bool rare = c == 'Q' || c == 'X' || c == 'Y' || c == 'Z';
      // Q gets key 'x' with cap 1, in common with X, Y and Z; B gets 'b' with cap 2.
      const char key = rare ? 'x' : static_cast<char>('a' + i);
      const int cap = (rare || c == 'H') ? 1 : 2;
      t[static_cast<std::size_t>(i)] = {c, offered, vowel, key, cap};
    }
    return t;
  }();
  return table;
}

std::string boxImage(char letter) {
  // Expects a capital: 'C' moves to 'c' and gives "spr_lettec".
  return std::string("spr_lette") + static_cast<char>(letter - 'A' + 'a');
}

std::string wordLetterKind(char letter) {
  return std::string("min") + static_cast<char>(letter - 'A' + 'a');
}

std::string wordLetterImage(char letter) { return "spr_" + wordLetterKind(letter); }

char letterOfBoxImage(std::string_view image) {
  constexpr std::string_view prefix = "spr_lette";
  if (image.size() != prefix.size() + 1 || image.substr(0, prefix.size()) != prefix) return 0;
  const char c = image.back();
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : 0;
}

char letterOfWordKind(std::string_view kind) {
  if (kind.size() != 4 || kind.substr(0, 3) != "min") return 0;
  const char c = kind.back();
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : 0;
}

bool isVowelSlot(int slot) {
  // clang-format off
  switch (slot) {
    case 2: case 4: case 7: case 9: case 10: case 12: case 14: case 16: return true;
    default: return false;
  }
  // clang-format on
}

}  // namespace tivlo
