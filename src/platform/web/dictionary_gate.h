// The dictionary reaches the browser after the first frame: the page fetches it while the story
// plays, so that the game shows without waiting for its largest file. The fight cannot do
// without it: every new press on the combat screen looks the word up, and a dictionary not yet
// in would turn a good word down. So the fight waits for it: while the dictionary is not in,
// the fight runs on until a frame would have the pointer down; that frame and all after it
// are held (the frame count stands still; further taps wait in the input queue and play in
// order once it is in) and a short notice is drawn over the last picture. A frame with the
// pointer up checks no word, and the other screens never look a word up: they run on.
#pragma once

#include <string>

#include "runtime/draw.h"
#include "runtime/game.h"
#include "state/names.h"

namespace tivlo::web {

class DictionaryGate {
 public:
  static constexpr const char* kNotice = "Chargement du dictionnaire…";

  // The dictionary is in the data folder and indexed.
  void open() { in_ = true; }
  bool in() const { return in_; }

  // Whether the game's next logic frame must wait for the dictionary, given whether its input
  // may hold the pointer down.
  bool holds(const Game& game, bool pointerDown) const {
    return !in_ && pointerDown && game.screenName() == names::kRoomCombat;
  }

  // The notice, centred on the screen (width x height, screen units). Kept to this one
  // function so that it can move to another drawing layer as it stands.
  static void drawNotice(DrawList& list, double width, double height) {
    list.text(kNotice, names::kFontAnnonce, width / 2, height * 0.42, Color{255, 248, 230, 255},
              Align::Center, VAlign::Middle);
  }

 private:
  bool in_ = false;
};

}  // namespace tivlo::web
