// The player's own choices that the effects layer keeps between runs: whether the sound is
// off, and whether the first fight's hints have been shown through. They live in a small file
// of their own in the save area, beside the game's saved files and never inside them.
#pragma once

#include "runtime/kvfiles.h"

namespace tivlo::effects {

inline constexpr const char* kSettingsFile = "reglages.cfg";
inline constexpr const char* kSettingsSection = "reglages";
inline constexpr const char* kSoundKey = "son";       // "on" or "off"
inline constexpr const char* kHintsKey = "conseils";  // "vus" once the hints have been shown
// The words as French writes them, the best word a deal held, the chapter's words: "on"/"off".
inline constexpr const char* kAccentsKey = "accents";
inline constexpr const char* kBestWordKey = "meilleurmot";
inline constexpr const char* kChapterWordsKey = "bilan";
// The layer's texts and the words played in large print: "on"/"off" (off unless asked for).
inline constexpr const char* kLargeTextsKey = "grandstextes";

struct Settings {
  bool soundOff = false;
  bool hintsDone = false;
  bool accents = true;       // the words played drawn with their accents
  bool bestWord = true;      // "Il y avait : ..." after a blow
  bool chapterWords = true;  // the chapter's longest word played and missed, once it is cleared
  bool largeTexts = false;   // "grands textes": the layer's texts and the words played larger
  bool operator==(const Settings&) const = default;
};

// A missing file, or a value it does not know, reads as the defaults: sound on, hints to come,
// the words' extras on, the texts at their usual size.
Settings loadSettings(KeyValueFiles& files);
// Writes the whole file (the file service saves it whole, through a temporary file).
void saveSettings(KeyValueFiles& files, const Settings& s);

}  // namespace tivlo::effects
