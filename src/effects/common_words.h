// The common words of the dictionary: words a player has heard of, listed beside it in
// commun.ini (its keys only, one a line, "CHAT=1"), so that after a blow the layer names a
// word the letters held that the player may know rather than the rarest of the longest.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kvfiles.h"
#include "tray/wordfinder.h"

namespace tivlo::effects {

inline constexpr const char* kCommonFile = "commun.ini";
inline constexpr const char* kCommonSection = "commun";

// A finder over the common words, built in two steps, one a frame: the list read, then the
// finder made; over the file's compiled image (commun.img), in one step that builds nothing. A file
// that is missing or holds no word leaves the finder empty (every deal then holds no common word);
// again() starts the build over, for a file that came late.
class CommonWords {
 public:
  // One step of the build; true once built.
  bool step(KeyValueFiles& files, std::string_view fileName = kCommonFile);
  // The rest of the build at once.
  void finish(KeyValueFiles& files, std::string_view fileName = kCommonFile);
  void again();
  bool built() const { return finder_.has_value(); }
  // The longest common word the letters spell (the first in alphabetical order), or "".
  std::string best(std::string_view letters) const;

 private:
  std::vector<std::string> words_;
  bool listed_ = false;
  std::optional<WordFinder> finder_;
};

}  // namespace tivlo::effects
