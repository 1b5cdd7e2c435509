/*
 * Turns the player's choices into words in one section of a key-value file, and back again.
 * Loading tests each value against the one word that departs from its default, so a missing or
 * misspelt value needs no check of its own.
 */
#include "effects/settings.h"

#include <string>
#include <string_view>

namespace tivlo::effects {

namespace {

// Values are read as a person writes them, in any case: "OFF", "Off" and "off" alike, as the
// keys already are.
bool sameWord(std::string_view a, std::string_view b) {
  // Equal lengths also keep b[i] in range in the loop below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A-Z move, by 32: 'O' (79) becomes 'o' (111). The bytes of an accented letter are
    // compared as they are.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

Settings loadSettings(KeyValueFiles& files) {
  Settings s;
  if (!files.exists(kSettingsFile)) return s;
  files.open(kSettingsFile);
  const auto is = [&files](const char* key, std::string_view word) {
    return sameWord(files.readText(kSettingsSection, key, ""), word);
  };
  // The negated tests are the choices that start on: only "off" clears them.
  s.soundOff = is(kSoundKey, "off");
  s.hintsDone = is(kHintsKey, "vus");
  s.accents = !is(kAccentsKey, "off");
  s.bestWord = !is(kBestWordKey, "off");
  s.chapterWords = !is(kChapterWordsKey, "off");
  s.largeTexts = is(kLargeTextsKey, "on");
  files.close();
  return s;
}

void saveSettings(KeyValueFiles& files, const Settings& s) {
  files.open(kSettingsFile);
  files.writeText(kSettingsSection, kSoundKey, s.soundOff ? "off" : "on");
  // Any word but "vus" loads as false.
  files.writeText(kSettingsSection, kHintsKey, s.hintsDone ? "vus" : "a venir");
  files.writeText(kSettingsSection, kAccentsKey, s.accents ? "on" : "off");
  files.writeText(kSettingsSection, kBestWordKey, s.bestWord ? "on" : "off");
  files.writeText(kSettingsSection, kChapterWordsKey, s.chapterWords ? "on" : "off");
  files.writeText(kSettingsSection, kLargeTextsKey, s.largeTexts ? "on" : "off");
  files.close();
}

}  // namespace tivlo::effects
