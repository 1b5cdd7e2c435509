// The desk keys that turn the words' extras on and off: F6 the accents of the words played,
// F7 the best word a deal held, F8 the chapter's words on its closing screen,
// F10 the large texts.
#pragma once

#include <optional>
#include <string_view>

#include "effects/effects.h"

namespace tivlo::effects {

inline std::optional<Switch> switchForKey(std::string_view keyName) {
  if (keyName == "F6") return Switch::Accents;
  if (keyName == "F7") return Switch::BestWord;
  if (keyName == "F8") return Switch::ChapterWords;
  if (keyName == "F10") return Switch::LargeTexts;
  return std::nullopt;
}

}  // namespace tivlo::effects
