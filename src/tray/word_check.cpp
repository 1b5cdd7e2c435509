/*
 * Tells whether a word is in the dictionary by comparing its looked-up value with the missing
 * marker, and picks the praise from the band of its length.
 */
#include "tray/word_check.h"

#include <string>

#include "state/names.h"
#include "tray/dictionary.h"

namespace tivlo {

bool lookUpWord(KeyValueFiles& files, std::string_view word) {
  return lookUpEntry(files, names::kDictFile, word) != names::kDictMissing;
}

const char* ratingText(int letters) {
  switch (lengthBand(letters)) {
    case 1:
      return "BIEN";
    case 2:
      return "TRES BIEN";
    case 3:
      return "EXCELLENT";
    case 4:
      return "GENIAL";
    default:
      return "INCROYABLE";
  }
}

}  // namespace tivlo
