/*
 * Gives the longest common word some letters spell, from one finder for all lengths. step() makes
 * it at once from a compiled image, or lists the keys in one call and builds from them in the
 * next. The build is done once finder_ holds a value.
 */
#include "effects/common_words.h"

#include <utility>

namespace tivlo::effects {

bool CommonWords::step(KeyValueFiles& files, std::string_view fileName) {
  if (built()) return true;
  if (!listed_) {
    files.open(fileName, Place::Data);
    // Compiled (the build's commun.img answers for it): searched where it lies, nothing built.
    if (auto image = files.image()) {
      files.close();
      finder_.emplace(std::move(image), kCommonSection, "");
      listed_ = true;
      return true;
    }
    words_ = files.keys(kCommonSection);
    files.close();
    // Set even for an empty list, so finish() ends after two steps at most.
    listed_ = true;
    return false;
  }
  finder_.emplace(words_);
  words_ = {};
  return true;
}

void CommonWords::finish(KeyValueFiles& files, std::string_view fileName) {
  while (!step(files, fileName)) {
  }
}

void CommonWords::again() {
  if (built() && finder_->empty()) *this = CommonWords{};
}

std::string CommonWords::best(std::string_view letters) const {
  if (!finder_) return {};
  const std::vector<std::string> words = finder_->best(letters, 1);
  return words.empty() ? std::string() : words.front();
}

}  // namespace tivlo::effects
