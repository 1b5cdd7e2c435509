// The persistent high-score table: the ten best entries, highest first, kept in the save area.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/draw.h"

namespace tivlo {

class KeyValueFiles;

struct ScoreEntry {
  std::string name;
  std::int64_t score = 0;
};

class HighScores {
 public:
  virtual ~HighScores() = default;
  virtual void add(const std::string& name, std::int64_t score) = 0;
  // The entries in drawing order: highest score first; equal scores keep the older first.
  virtual std::vector<ScoreEntry> entries() const = 0;
  // Draws the table into a rectangle (screen units) with the given font and colour.
  void drawInto(DrawList& out, double left, double top, double right, double bottom,
                const std::string& font, Color color) const;
};

// Stored in the save area, in the file below; written whole and renamed over the old one.
inline constexpr const char* kHighScoreFile = "scores.ini";
inline constexpr std::size_t kHighScoreKeep = 10;
std::unique_ptr<HighScores> makeDiskHighScores(const std::filesystem::path& saveDir);
// The same table over any key-value service (the save area of a memory one, for the fuzzers).
std::unique_ptr<HighScores> makeHighScores(std::unique_ptr<KeyValueFiles> files);

}  // namespace tivlo
