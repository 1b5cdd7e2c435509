/*
 * Keeps the results of the days played: reads and writes them as one line of text per day, works
 * out the streaks and composes the text to share. recordText and readRecord are a pair, so a
 * change to the fields of one must be made in the other. Streaks are always computed from the days
 * themselves; the two streak values are written to the file but not read back by loadResults.
 */
#include "defi/results.h"

#include <algorithm>
#include <sstream>

#include "defi/calendar.h"
#include "runtime/whole_number.h"
#include "state/rules.h"

namespace tivlo::defi {

namespace {

// UTF-8 of the share text's signs.
constexpr const char* kDot = "\xC2\xB7";                     // ·
constexpr const char* kSwords = "\xE2\x9A\x94\xEF\xB8\x8F";  // crossed swords
constexpr const char* kSquare = "\xF0\x9F\x9F\xA7";          // orange square
constexpr const char* kFire = "\xF0\x9F\x94\xA5";
constexpr const char* kEllipsis = "\xE2\x80\xA6";
// Rows of squares the text holds at most; the rest is summed up on one line.
constexpr std::size_t kShareRows = 12;

// Runs of whitespace count as one separator, so an empty field would vanish and shift the count;
// that is why a record writes "-" for no word.
std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// "2026-02-26 6 vaincu 412 9,5,7 SISMOLOGIE"; "-" stands for no word.
std::string recordText(const DayResult& r) {
  std::string lengths;
  for (int n : r.lengths) lengths += (lengths.empty() ? "" : ",") + std::to_string(n);
  return dateText(dateOfDay(r.day)) + " " + std::to_string(r.chapter) + " " +
         outcomeName(r.outcome) + " " + std::to_string(r.score) + " " +
         (lengths.empty() ? "-" : lengths) + " " + (r.longest.empty() ? "-" : r.longest);
}

// The day is taken from the key, and the date in w[0] only counts as one of the six fields. On
// false, r may be partly filled, so the caller must drop it.
bool readRecord(long long day, const std::string& text, DayResult& r) {
  const auto w = words(text);
  if (w.size() != 6) return false;
  r.day = day;
  const auto chapter = parseWhole<int>(w[1], 1, 99);
  if (!chapter) return false;
  r.chapter = *chapter;
  if (w[2] == outcomeName(Outcome::Cleared)) {
    r.outcome = Outcome::Cleared;
  } else if (w[2] == outcomeName(Outcome::Lost)) {
    r.outcome = Outcome::Lost;
  } else if (w[2] == outcomeName(Outcome::Left)) {
    r.outcome = Outcome::Left;
  } else {
    return false;
  }
  const auto score = parseWhole<long long>(w[3]);
  if (!score || *score < 0) return false;
  r.score = *score;
  r.lengths.clear();
  if (w[4] != "-") {
    std::istringstream in(w[4]);
    for (std::string n; std::getline(in, n, ',');) {
      // A single length out of range rejects the whole record, not just that word.
      const auto letters = parseWhole<int>(n, 0, static_cast<int>(kLongestWord));
      if (!letters) return false;
      r.lengths.push_back(*letters);
    }
  }
  r.longest = w[5] == "-" ? "" : w[5];
  return true;
}

// A day with no record counts as not cleared, which is what ends the walk back in currentStreak.
bool cleared(const Results& r, long long day) {
  auto it = r.days.find(day);
  return it != r.days.end() && it->second.outcome == Outcome::Cleared;
}

}  // namespace

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Cleared:
      return "vaincu";
    case Outcome::Lost:
      return "perdu";
    case Outcome::Left:
      break;
  }
  return "abandon";
}

int Results::currentStreak(long long today) const {
  long long day = today;
  // With days 5 and 6 cleared and 7 not played, the count for 7 starts at 6 and gives 2. Once 7 is
  // recorded as lost, it starts at 7 and gives 0.
  if (!days.count(today)) --day;  // today still to play: yesterday's streak stands
  int n = 0;
  while (cleared(*this, day)) {
    ++n;
    --day;
  }
  return n;
}

int Results::bestStreak() const {
  int best = 0, run = 0;
  long long last = 0;
  for (const auto& [day, r] : days) {
    if (r.outcome != Outcome::Cleared) {
      run = 0;
      continue;
    }
    // The map yields days in ascending order, so comparing with the last cleared day is enough to
    // spot a gap. Cleared days 3, 4 and 6 give runs of 1, 2 and 1, hence a best of 2.
    run = (run > 0 && day == last + 1) ? run + 1 : 1;
    last = day;
    best = std::max(best, run);
  }
  return best;
}

Results loadResults(KeyValueFiles& files) {
  Results r;
  if (!files.exists(kResultsFile)) return r;
  files.open(kResultsFile);
  for (const std::string& key : files.keys(kDaysSection)) {
    const auto day = parseWhole<long long>(key);
    DayResult one;
    // The key is checked before the record is read, and a fresh DayResult on each pass keeps a
    // failed record from leaking into the next.
    if (day && *day >= 1 && readRecord(*day, files.readText(kDaysSection, key, ""), one))
      r.days[*day] = std::move(one);
  }
  files.close();
  return r;
}

void saveResults(KeyValueFiles& files, const Results& r) {
  files.open(kResultsFile);
  for (const auto& [day, one] : r.days)
    files.writeText(kDaysSection, std::to_string(day), recordText(one));
  // The last key of the ordered map is the latest day; the empty case is split off because rbegin
  // has nothing to point at there.
  const long long latest = r.days.empty() ? 0 : r.days.rbegin()->first;
  files.writeText(kStreakSection, kCurrentKey, std::to_string(r.currentStreak(latest)));
  files.writeText(kStreakSection, kBestKey, std::to_string(r.bestStreak()));
  files.close();
}

std::string shareText(const DayResult& r, int streak) {
  const auto n = r.lengths.size();
  const char* how = r.outcome == Outcome::Cleared ? " vaincu en "
                    : r.outcome == Outcome::Lost  ? " perdu apr\xC3\xA8s "
                                                  : " abandonn\xC3\xA9 apr\xC3\xA8s ";
  std::string out = std::string("Tivlo ") + kDot +
                    " D\xC3\xA9"
                    "fi du jour n\xC2\xB0" +
                    std::to_string(r.day) + " " + kSwords + "\n";
  out += "Chapitre " + std::to_string(r.chapter) + how + std::to_string(n) +
         (n > 1 ? " mots " : " mot ") + kDot + " " + std::to_string(r.score) +
         (r.score > 1 ? " points" : " point") + "\n";
  // The summary line takes one of the twelve places: 12 words give 12 rows, while 13 give 11 rows
  // and "2 de plus".
  const std::size_t rows = n > kShareRows ? kShareRows - 1 : n;
  for (std::size_t i = 0; i < rows; ++i) {
    std::string row;
    for (int k = 0; k < r.lengths[i]; ++k) row += kSquare;
    // A length of 0 has no squares, so the space before the number is dropped as well.
    out += row + (row.empty() ? "" : " ") + std::to_string(r.lengths[i]) + "\n";
  }
  if (rows < n) out += std::string(kEllipsis) + " et " + std::to_string(n - rows) + " de plus\n";
  out += "S\xC3\xA9rie : " + std::to_string(streak) + (streak > 0 ? std::string(" ") + kFire : "");
  return out;
}

}  // namespace tivlo::defi
