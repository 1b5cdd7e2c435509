// The dictionary reaches the browser after the first frame: the page fetches it while the story
// plays, so that the game shows without waiting for its largest file. The fight cannot do
// without it: every new press on the combat screen looks the word up, and a dictionary not yet
// in would turn a good word down. So the fight waits for it: while the dictionary is not in,
// the fight runs on until a frame would have the pointer down; that frame and all after it
// are held (the frame count stands still; further taps wait in the input queue and play in
// order once it is in) and the held fight says why. A frame with the pointer up checks no word,
// and the other screens never look a word up: they run on.
//
// The wait is bounded: the page tries again and again, and when a held fight has waited long
// enough it gives up and says so; a tap on that message (which is no tap on the game) starts a
// new wait.
#pragma once

#include "runtime/game.h"
#include "state/names.h"

namespace tivlo::web {

class DictionaryGate {
 public:
  static constexpr const char* kLoading = "Chargement du dictionnaire\xE2\x80\xA6";
  static constexpr const char* kMissing =
      "Dictionnaire indisponible : v\xC3\xA9rifiez la connexion, puis touchez pour "
      "r\xC3\xA9"
      "essayer";

  // The dictionary is in the data folder and indexed.
  void open() {
    in_ = true;
    missing_ = false;
  }
  bool in() const { return in_; }
  // The page gave up on this wait: the player is asked to tap to try again.
  void miss() { missing_ = !in_; }
  bool missing() const { return missing_; }
  // The player tapped the message: the page tries again.
  void retry() { missing_ = false; }

  // Whether the game's next logic frame must wait for the dictionary, given whether its input
  // may hold the pointer down.
  bool holds(const Game& game, bool pointerDown) const {
    return !in_ && pointerDown && game.screenName() == names::kRoomCombat;
  }
  // What a fight held or not says: "" when it is not held.
  const char* notice(bool held) const {
    if (!held) return "";
    return missing_ ? kMissing : kLoading;
  }

 private:
  bool in_ = false;
  bool missing_ = false;
};

}  // namespace tivlo::web
