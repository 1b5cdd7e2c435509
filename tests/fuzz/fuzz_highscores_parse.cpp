// The high-score table's reader alone, on any file in the place of its table (held in memory):
// the table is read and nothing is added or saved (fuzz_highscores does that, more slowly).
//
// Besides not crashing: the table read is the one a plain reading of the file's lines gives,
// rank by rank: the last "nameN" and "scoreN" under [scores] (keys in any case), an entry kept
// only when its name decodes and its score is a whole number, then highest first with equal
// scores in rank order.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base64.h"
#include "runtime/highscores.h"
#include "runtime/ini.h"
#include "runtime/kvfiles.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The last value of each rank's two keys, read line by line.
struct Plain {
  bool inScores = false;
  std::optional<std::string_view> name[tivlo::kHighScoreKeep + 1], score[tivlo::kHighScoreKeep + 1];

  void section(std::string_view s) { inScores = s == "scores"; }
  void entry(std::string_view key, std::string_view value) {
    // "name1" to "name10", "score1" to "score10", in any case.
    if (!inScores || key.size() < 5 || key.size() > 7) return;
    char lower[8] = {};
    for (std::size_t i = 0; i < key.size(); ++i)
      lower[i] = key[i] >= 'A' && key[i] <= 'Z' ? static_cast<char>(key[i] - 'A' + 'a') : key[i];
    const std::string_view k(lower, key.size());
    const bool isName = k.substr(0, 4) == "name", isScore = k.substr(0, 5) == "score";
    if (!isName && !isScore) return;
    const std::string_view digits = k.substr(isName ? 4 : 5);
    std::size_t rank = 0;
    if (digits == "10")
      rank = 10;
    else if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9')
      rank = static_cast<std::size_t>(digits[0] - '0');
    if (rank == 0) return;
    (isName ? name : score)[rank] = value;
  }
};

std::optional<std::int64_t> wholeNumber(std::string_view s) {
  std::int64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto files = tivlo::makeMemoryKeyValueFiles();
  files->put(tivlo::kHighScoreFile, tivlo::Place::Save, std::string(text));
  const auto table = tivlo::makeHighScores(std::move(files))->entries();

  Plain plain;
  tivlo::ini::scan(text, plain);
  std::vector<tivlo::ScoreEntry> want;
  for (std::size_t rank = 1; rank <= tivlo::kHighScoreKeep; ++rank) {
    if (!plain.name[rank] || !plain.score[rank]) continue;
    auto name = tivlo::base64Decode(*plain.name[rank]);
    auto score = wholeNumber(*plain.score[rank]);
    if (name && score) want.push_back({std::move(*name), *score});
  }
  std::stable_sort(
      want.begin(), want.end(),
      [](const tivlo::ScoreEntry& a, const tivlo::ScoreEntry& b) { return a.score > b.score; });

  check(table.size() == want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    check(table[i].name == want[i].name && table[i].score == want[i].score);
  return 0;
}
