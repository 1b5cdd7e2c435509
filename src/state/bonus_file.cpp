/*
 * Moves the bonus counts between memory and the save file, each call a complete open, transfer and
 * close.
 */
#include "state/bonus_file.h"

#include <string>

#include "runtime/kvfiles.h"
#include "state/names.h"

namespace tivlo {

BonusCounts readBonusCounts(KeyValueFiles& files) {
  files.open(names::kBonusFile);
  // The default passes through decodeCount like stored text, so it is encoded too.
  const std::string zero = names::encodeCount(0);
  BonusCounts c;
  c.boost = names::decodeCount(files.readText(names::kBonusSection, names::kBoostKey, zero));
  c.shuffles = names::decodeCount(files.readText(names::kBonusSection, names::kShuffleKey, zero));
  files.close();
  return c;
}

// A negative count is stored as 0, but a large one is capped only on reading: 2000000 comes back
// as 1000000.
void writeBonusCount(KeyValueFiles& files, const char* key, int count) {
  files.open(names::kBonusFile);
  files.writeText(names::kBonusSection, key, names::encodeCount(count));
  files.close();
}

void writeBonusCounts(KeyValueFiles& files, BonusCounts counts) {
  files.open(names::kBonusFile);
  files.writeText(names::kBonusSection, names::kBoostKey, names::encodeCount(counts.boost));
  files.writeText(names::kBonusSection, names::kShuffleKey, names::encodeCount(counts.shuffles));
  files.close();
}

}  // namespace tivlo
