// bonus.ini, the bonus counts the player keeps from one fight and one run to the next: section
// "bonus", keys "boost" and "tri", each the Base64 of the count's decimal text. Its one reader
// and writer.
#pragma once

namespace tivlo {

class KeyValueFiles;

struct BonusCounts {
  int boost = 0, shuffles = 0;
};

// Opens the file, reads both counts (0 for one missing or that does not decode), closes it.
BonusCounts readBonusCounts(KeyValueFiles& files);
// Opens the file, writes one count under its key (kBoostKey or kShuffleKey), closes it.
void writeBonusCount(KeyValueFiles& files, const char* key, int count);
// Opens the file, writes both counts, boost first, closes it.
void writeBonusCounts(KeyValueFiles& files, BonusCounts counts);

}  // namespace tivlo
