// What the player did with each day's challenge, kept in a small file of our own in the save
// area (defi.cfg), beside the game's saved files and never inside them: for each day played,
// the chapter, how the first attempt ended, its score, the words played (by their number of
// letters) and the longest of them; and the current and best streak (days in a row with the
// challenge cleared). The file service writes it whole, through a temporary file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/kvfiles.h"

namespace tivlo::defi {

inline constexpr const char* kResultsFile = "defi.cfg";
inline constexpr const char* kDaysSection = "jours";    // one key per day played: its number
inline constexpr const char* kStreakSection = "serie";  // "actuelle" and "meilleure"
inline constexpr const char* kCurrentKey = "actuelle";
inline constexpr const char* kBestKey = "meilleure";

enum class Outcome { Cleared, Lost, Left };
// "vaincu", "perdu", "abandon": as the file and the dump write it.
const char* outcomeName(Outcome o);

struct DayResult {
  long long day = 0;
  int chapter = 1;
  Outcome outcome = Outcome::Left;
  long long score = 0;
  std::vector<int> lengths;  // the words played, in order, by their number of letters
  std::string longest;       // the longest word played, the first of its length ("" for none)
  bool operator==(const DayResult&) const = default;
};

struct Results {
  std::map<long long, DayResult> days;
  // Days in a row with the challenge cleared, up to `today`: today's counts once it is
  // cleared, and while today is not played yet the streak that ended yesterday still stands.
  int currentStreak(long long today) const;
  int bestStreak() const;
  bool operator==(const Results&) const = default;
};

// A missing file reads as no day played; a record that does not read whole is left out.
Results loadResults(KeyValueFiles& files);
// Writes the whole file; the current streak is the one of the latest day played.
void saveResults(KeyValueFiles& files, const Results& r);

// The text a player shares: the day, the chapter and how it ended, the score, one row of
// squares per word (one square a letter, never a letter of the deal) and the streak.
std::string shareText(const DayResult& r, int streak);

}  // namespace tivlo::defi
