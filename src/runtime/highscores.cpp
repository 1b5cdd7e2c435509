#include "runtime/highscores.h"

#include <algorithm>
#include <optional>

#include "runtime/base64.h"
#include "runtime/kvfiles.h"
#include "runtime/whole_number.h"

namespace tivlo {

namespace {

// The table lives in one section of an INI file in the save area: "nameN" (the name in Base64,
// so that any character is safe) and "scoreN" for ranks 1 to 10, highest first.
constexpr const char* kSection = "scores";

std::string nameKey(std::size_t rank) { return "name" + std::to_string(rank); }
std::string scoreKey(std::size_t rank) { return "score" + std::to_string(rank); }

class StoredHighScores final : public HighScores {
 public:
  explicit StoredHighScores(std::unique_ptr<KeyValueFiles> files) : files_(std::move(files)) {
    load();
  }

  void add(const std::string& name, std::int64_t score) override {
    // After every entry of the same score or more: equal scores keep the older first.
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [score](const ScoreEntry& e) { return e.score < score; });
    if (static_cast<std::size_t>(at - entries_.begin()) >= kHighScoreKeep) return;
    entries_.insert(at, ScoreEntry{name, score});
    if (entries_.size() > kHighScoreKeep) entries_.resize(kHighScoreKeep);
    save();
  }

  std::vector<ScoreEntry> entries() const override { return entries_; }

 private:
  void load() {
    files_->open(kHighScoreFile);
    for (std::size_t rank = 1; rank <= kHighScoreKeep; ++rank) {
      // A damaged entry is left out; the others still count.
      auto name = base64Decode(files_->readText(kSection, nameKey(rank), "!"));
      auto score = parseWhole<std::int64_t>(files_->readText(kSection, scoreKey(rank), ""));
      if (name && score) entries_.push_back(ScoreEntry{std::move(*name), *score});
    }
    files_->close();
    // A file edited by hand may be out of order; a stable sort keeps file order for ties.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  }

  void save() {
    files_->open(kHighScoreFile);
    files_->deleteSection(kSection);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      files_->writeText(kSection, nameKey(i + 1), base64Encode(entries_[i].name));
      files_->writeText(kSection, scoreKey(i + 1), std::to_string(entries_[i].score));
    }
    files_->close();  // written whole and renamed over the old table
  }

  std::unique_ptr<KeyValueFiles> files_;
  std::vector<ScoreEntry> entries_;
};

}  // namespace

void HighScores::drawInto(DrawList& out, double left, double top, double right, double bottom,
                          const std::string& font, Color color) const {
  // Ten rows evenly spaced whatever the number of entries, so that the ranks never move; each
  // row is centred in its tenth of the rectangle.
  const double row = (bottom - top) / static_cast<double>(kHighScoreKeep);
  const auto list = entries();
  for (std::size_t i = 0; i < list.size() && i < kHighScoreKeep; ++i) {
    const double y = top + row * (static_cast<double>(i) + 0.5);
    out.text(std::to_string(i + 1) + ". " + list[i].name, font, left, y, color, Align::Left,
             VAlign::Middle);
    out.text(std::to_string(list[i].score), font, right, y, color, Align::Right, VAlign::Middle);
  }
}

std::unique_ptr<HighScores> makeDiskHighScores(const std::filesystem::path& saveDir) {
  return makeHighScores(makeDiskKeyValueFiles(saveDir, {}));
}

std::unique_ptr<HighScores> makeHighScores(std::unique_ptr<KeyValueFiles> files) {
  return std::make_unique<StoredHighScores>(std::move(files));
}

}  // namespace tivlo
