#include "effects/narrator.h"

#include <algorithm>

#include "runtime/game.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo::effects {
namespace {

// The game's words are in capitals, which a screen reader may spell out letter by letter.
std::string spoken(std::string word) {
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return word;
}

// What the player is told of an effect that has just appeared; "" for what has no words.
std::string sentence(const Effect& e, const std::string& word) {
  if (e.kind == kRefused) return e.text + " : " + spoken(word);
  if (e.kind == kDamage) return "Monstre touch\xC3\xA9 : " + e.text;
  if (e.kind == kHurt) return "Tivlo touch\xC3\xA9 : " + e.text;
  if (e.kind == kBonus) return "Bonus : " + e.text;
  if (e.kind == kFallen || e.kind == kHint || e.kind == kBest) return e.text;
  if (e.kind == kLongest) return std::string(kLongestLabel) + " : " + e.text;
  if (e.kind == kMissed) return std::string(kMissedLabel) + " : " + e.text;
  return {};  // the shake, the flash: no words; the score: said at the chapter's end
}

}  // namespace

std::vector<std::string> Narrator::afterFrame(Game& g, const Layer& layer) {
  std::vector<std::string> out;
  const GameState& s = gs(g);
  const std::string screen = g.screenName();
  const bool fight = screen == names::kRoomCombat;
  if (screen != screen_) {
    if (screen == names::kRoomContinuer && screen_ == names::kRoomCombat) {
      std::string end = s.nomchap + " termin\xC3\xA9 !";
      if (!score_.empty()) end += " " + score_;
      out.push_back(end);
    }
    words_ = fight ? s.tabmot.size() : 0;
    held_.clear();
  }
  if (fight && s.tabmot.size() > words_ && s.tabmot.size() > 1)
    out.push_back("Mot jou\xC3\xA9 : " + spoken(s.tabmot.back()));
  if (fight) words_ = s.tabmot.size();

  std::vector<Effect> held;
  for (const Effect& e : layer.effects()) {
    bool fresh = false;
    if (e.framesLeft == kHeld) {
      held.push_back(e);
      fresh = std::find(held_.begin(), held_.end(), e) == held_.end();
    } else {
      // Aged on every frame: one as long as its whole life was made in this one.
      fresh = e.frames > 0 && e.framesLeft == e.frames;
    }
    if (e.kind == kScore) score_ = e.text;
    if (!fresh) continue;
    const std::string said = sentence(e, mot_);
    if (!said.empty()) out.push_back(said);
  }
  held_ = std::move(held);
  mot_ = s.mot;
  screen_ = screen;
  return out;
}

}  // namespace tivlo::effects
