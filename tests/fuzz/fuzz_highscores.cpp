// The high-score store's reader, fed any file in the place of its table (held in memory).
//
// Besides not crashing: what it reads is at most ten entries, highest first; an entry added
// then goes in at its rank and is saved; and a store opened afresh on the saved file reads
// exactly the same table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/highscores.h"
#include "runtime/kvfiles.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool sameTable(const std::vector<tivlo::ScoreEntry>& a, const std::vector<tivlo::ScoreEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].score != b[i].score) return false;
  return true;
}

bool highestFirst(const std::vector<tivlo::ScoreEntry>& t) {
  return t.size() <= tivlo::kHighScoreKeep &&
         std::is_sorted(t.begin(), t.end(),
                        [](const tivlo::ScoreEntry& x, const tivlo::ScoreEntry& y) {
                          return x.score > y.score;
                        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto owned = tivlo::makeMemoryKeyValueFiles();
  tivlo::MemoryKeyValueFiles& files = *owned;
  files.put(tivlo::kHighScoreFile, tivlo::Place::Save,
            std::string(reinterpret_cast<const char*>(data), size));
  // The score of the entry to add: the input's first bytes, so the fuzzer can place it anywhere.
  std::int64_t score = 0;
  std::memcpy(&score, data, std::min(size, sizeof score));

  auto store = tivlo::makeHighScores(std::move(owned));
  const auto before = store->entries();
  check(highestFirst(before));

  store->add("Tivlo", score);
  const auto after = store->entries();
  check(highestFirst(after));
  auto copies = [&](const std::vector<tivlo::ScoreEntry>& t) {
    return std::count_if(t.begin(), t.end(), [&](const tivlo::ScoreEntry& e) {
      return e.name == "Tivlo" && e.score == score;
    });
  };
  const bool roomForIt = before.size() < tivlo::kHighScoreKeep || before.back().score < score;
  check(copies(after) == copies(before) + (roomForIt ? 1 : 0));

  // The table as saved, read by a store of its own.
  auto saved = tivlo::makeMemoryKeyValueFiles();
  const auto bytes = files.bytes(tivlo::kHighScoreFile, tivlo::Place::Save);
  check(bytes.has_value());
  saved->put(tivlo::kHighScoreFile, tivlo::Place::Save, *bytes);
  auto reopened = tivlo::makeHighScores(std::move(saved));
  check(sameTable(reopened->entries(), after));
  return 0;
}
