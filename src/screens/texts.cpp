/*
 * Spells whole numbers in French and builds the help lines that quote the award threshold. inWords
 * settles the irregular ranges first, then calls itself for a remainder that is below 20, so it
 * recurses one level at most. The help builders print kAwardLetters in figures, so their text
 * follows the constant.
 */
#include "screens/texts.h"

#include "combat/attack.h"

namespace tivlo::texts {

std::string inWords(int n) {
  static constexpr const char* kUpTo16[] = {
      "zéro", "un",  "deux", "trois", "quatre", "cinq",     "six",    "sept", "huit",
      "neuf", "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize"};
  static constexpr const char* kTens[] = {"",         "dix",       "vingt",   "trente",
                                          "quarante", "cinquante", "soixante"};
  if (n < 0 || n > 99) return std::to_string(n);
  if (n <= 16) return kUpTo16[n];
  // 17 takes entry 7 and gives "dix-sept".
  if (n < 20) return std::string("dix-") + kUpTo16[n - 10];
  const int tens = n / 10, unit = n % 10;
  if (tens == 7 || tens == 9) {
    // Sixty or eighty, and ten to nineteen.
    const std::string base = tens == 7 ? "soixante" : "quatre-vingt";
    const int rest = n - (tens == 7 ? 60 : 80);
    // 71 leaves 11 and gives "soixante et onze"; 91 also leaves 11 but keeps the hyphen,
    // "quatre-vingt-onze".
    return base + (rest == 11 && tens == 7 ? " et " : "-") + inWords(rest);
  }
  if (tens == 8) return unit == 0 ? "quatre-vingts" : "quatre-vingt-" + inWords(unit);
  // tens is 2 to 6 here, the other values having returned above, which keeps the index inside
  // kTens.
  std::string base = kTens[tens];
  if (unit == 0) return base;
  return base + (unit == 1 ? " et " : "-") + inWords(unit);
}

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::array<std::string, 3> helpShuffle() {
  return {"Le bonus mélange redistribue les lettres", "quand celles qui sont données ne vont pas.",
          "Un mot d'au moins " + std::to_string(kAwardLetters) + " lettres en rapporte un."};
}

std::array<std::string, 3> helpBoost() {
  return {"Le bonus force renforce vos attaques ;", "il se gagne par le premier mot joué contre",
          "chaque monstre, s'il a au moins " + std::to_string(kAwardLetters) + " lettres."};
}

}  // namespace tivlo::texts
