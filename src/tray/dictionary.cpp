/*
 * Reads single keys of the dictionary section, where the missing marker stands both for an absent
 * key and for a key stored with that very text.
 */
#include "tray/dictionary.h"

#include "runtime/kvfiles.h"
#include "state/names.h"
#include "state/rules.h"

namespace tivlo {

std::string dictionaryKey(std::string_view word) {
  std::string key(names::kDictPrefix);
  key += word;
  return key;
}

std::string dictionaryValue(KeyValueFiles& open, std::string_view key) {
  return open.readText(names::kDictSection, key, names::kDictMissing);
}

bool dictionaryHolds(KeyValueFiles& open, std::string_view key) {
  return dictionaryValue(open, key) != names::kDictMissing;
}

std::string lookUpEntry(KeyValueFiles& files, std::string_view fileName, std::string_view word) {
  files.open(fileName, Place::Data);
  std::string value = names::kDictMissing;
  // A shorter word keeps the missing marker without a read, and the close below still runs.
  if (word.size() >= kShortestWord) value = dictionaryValue(files, dictionaryKey(word));
  files.close();
  return value;
}

}  // namespace tivlo
