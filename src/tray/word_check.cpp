#include "tray/word_check.h"

#include <string>

#include "runtime/kvfiles.h"
#include "state/names.h"

namespace tivlo {

bool lookUpWord(KeyValueFiles& files, std::string_view word) {
  files.open(names::kDictFile, Place::Data);
  bool valid = false;
  if (word.size() >= 3) {
    const std::string key = std::string(names::kDictPrefix) + std::string(word);
    valid = files.readText(names::kDictSection, key, names::kDictMissing) != names::kDictMissing;
  }
  files.close();
  return valid;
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
