// What the effects layer shows, said in words for a player who does not see the screen: the
// word played, a word refused and why, the life a blow took, a monster beaten, a bonus earned,
// the first fight's hints, the chapter's end. The browser puts each sentence in a hidden live
// region, which a screen reader reads out. It only looks, as the layer does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "effects/effects.h"

namespace tivlo {
class Game;
}

namespace tivlo::effects {

class Narrator {
 public:
  // After every frame of the game (none skipped): the sentences for what appeared in it.
  std::vector<std::string> afterFrame(Game& g, const Layer& layer);

 private:
  std::string screen_;
  std::size_t words_ = 0;     // words played on the fight so far
  std::string mot_;           // the word being formed, as the frame before left it
  std::vector<Effect> held_;  // the held effects of the frame before
  std::string score_;         // the running score's text, for the chapter's end
};

}  // namespace tivlo::effects
