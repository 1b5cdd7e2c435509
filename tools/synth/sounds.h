// Every sound the game plays, by the name the game plays it under.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"

namespace tivlo::synth {

struct GameSound {
  std::string name;
  Buffer (*render)();
  float quality;  // encoder quality, -0.1 (smallest) to 1.0
};

const std::vector<GameSound>& catalogue();

}  // namespace tivlo::synth
