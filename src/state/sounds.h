// The sound table: every sound the game plays, by the name it plays it under, and whether it
// is a short effect or a music that loops. The synthesiser makes exactly these (tools/synth
// checks its recipes against this list), the desktop loads them, the browser build bundles them
// (tools/web/bundle.mjs asks tivlo-synth --list) and the tests play the game against them.
#pragma once

#include <string_view>

namespace tivlo {

namespace names {
inline constexpr const char* kClickButton = "clickbutton";        // a button's click
inline constexpr const char* kClickLettre = "clicklettre";        // a letter taken from the tray
inline constexpr const char* kBonMot = "bonmot";                  // the word is valid
inline constexpr const char* kSoundMelanger = "soundmelanger";    // letters dealt or shuffled
inline constexpr const char* kSoundCoupChap1 = "soundcoupchap1";  // the hero's blow lands
inline constexpr const char* kSoundCoupSutTivlo = "soundcoupsuttivlo";  // the hero is struck
inline constexpr const char* kSoundRefus = "soundrefus";  // a word refused (the effects layer)
inline constexpr const char* kSoundPrincipal = "soundprincipal";  // the menus' music
inline constexpr const char* kSoundCombat = "soundcombat";        // the fight's music
}  // namespace names

enum class SoundKind { Effect, Music };

struct SoundRow {
  const char* name;
  SoundKind kind;
};

inline constexpr SoundRow kSoundTable[] = {
    {names::kClickButton, SoundKind::Effect},    {names::kClickLettre, SoundKind::Effect},
    {names::kBonMot, SoundKind::Effect},         {names::kSoundMelanger, SoundKind::Effect},
    {names::kSoundCoupChap1, SoundKind::Effect}, {names::kSoundCoupSutTivlo, SoundKind::Effect},
    {names::kSoundRefus, SoundKind::Effect},     {names::kSoundPrincipal, SoundKind::Music},
    {names::kSoundCombat, SoundKind::Music},
};

// The table's row for a sound name; nullptr for a name the table does not hold.
constexpr const SoundRow* findSound(std::string_view name) {
  for (const SoundRow& s : kSoundTable)
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace tivlo
