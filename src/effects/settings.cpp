#include "effects/settings.h"

namespace tivlo::effects {

Settings loadSettings(KeyValueFiles& files) {
  Settings s;
  if (!files.exists(kSettingsFile)) return s;
  files.open(kSettingsFile);
  s.soundOff = files.readText(kSettingsSection, kSoundKey, "on") == "off";
  s.hintsDone = files.readText(kSettingsSection, kHintsKey, "") == "vus";
  s.accents = files.readText(kSettingsSection, kAccentsKey, "on") != "off";
  s.bestWord = files.readText(kSettingsSection, kBestWordKey, "on") != "off";
  s.chapterWords = files.readText(kSettingsSection, kChapterWordsKey, "on") != "off";
  files.close();
  return s;
}

void saveSettings(KeyValueFiles& files, const Settings& s) {
  files.open(kSettingsFile);
  files.writeText(kSettingsSection, kSoundKey, s.soundOff ? "off" : "on");
  files.writeText(kSettingsSection, kHintsKey, s.hintsDone ? "vus" : "a venir");
  files.writeText(kSettingsSection, kAccentsKey, s.accents ? "on" : "off");
  files.writeText(kSettingsSection, kBestWordKey, s.bestWord ? "on" : "off");
  files.writeText(kSettingsSection, kChapterWordsKey, s.chapterWords ? "on" : "off");
  files.close();
}

}  // namespace tivlo::effects
