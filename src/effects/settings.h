// The player's own choices that the effects layer keeps between runs: whether the sound is
// off, and whether the first fight's hints have been shown through. They live in a small file
// of their own in the save area, beside the game's saved files and never inside them.
#pragma once

#include "runtime/kvfiles.h"

namespace tivlo::effects {

inline constexpr const char* kSettingsFile = "reglages.cfg";
inline constexpr const char* kSettingsSection = "reglages";
inline constexpr const char* kSoundKey = "son";        // "on" or "off"
inline constexpr const char* kHintsKey = "conseils";   // "vus" once the hints have been shown

struct Settings {
  bool soundOff = false;
  bool hintsDone = false;
  bool operator==(const Settings&) const = default;
};

// A missing file, or a value it does not know, reads as the defaults: sound on, hints to come.
Settings loadSettings(KeyValueFiles& files);
// Writes the whole file (the file service saves it whole, through a temporary file).
void saveSettings(KeyValueFiles& files, const Settings& s);

}  // namespace tivlo::effects
