// Every sound the game plays, by the name the game plays it under, with the level it is set to.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"

namespace tivlo::synth {

// The mix: every music is set to one loudness, with its peaks kept low enough that any
// effect can land on top of it without the sum clipping in the players (which scale the
// whole mix by their master gain). Each effect's loudness is given against the music's.
inline constexpr double kMusicLufs = -20.0;
inline constexpr double kMusicCeiling = 0.5;   // -6 dBFS
inline constexpr double kEffectCeiling = 0.8;  // -1.9 dBFS

enum class Role { Effect, Music };

struct GameSound {
  std::string name;
  Buffer (*render)();
  float quality;  // encoder quality, -0.1 (smallest) to 1.0
  Role role;
  double overMusic;  // loudness in LU above the music's (0 for the music itself)

  double lufs() const { return kMusicLufs + overMusic; }
  double ceiling() const { return role == Role::Music ? kMusicCeiling : kEffectCeiling; }
};

const std::vector<GameSound>& catalogue();

// The sound rendered and set to its level.
Buffer renderAtLevel(const GameSound& sound);

}  // namespace tivlo::synth
