// The welcome screen roomacceuil (start, help and score buttons, the sound toggle, the
// back-key exit, the display fit on entry) and the help screen roomapropos.
#pragma once

#include "runtime/entity.h"
#include "runtime/ports.h"
#include "screens/buttons.h"
#include "state/names.h"

namespace tivlo {

class Game;

// Start: to the chapter screen. The back key asks whether to quit the game, in every frame it
// is held, but only once it has gone down on this screen: a back key still held from the
// chapter screen, which it has just brought the player back from, asks nothing.
class StartButton : public LinkButton {
 public:
  StartButton() : LinkButton(names::kRoomChapritre, true) {}
  void create(Game& g) override;
  void key(Game& g, int code) override;
  void step(Game& g) override;

 private:
  bool backWasUp_ = false;
};

// volon (the sound is on) and voloff (off). A press acts at once and starts a ten-frame
// countdown, the press's own frame being the first; on the tenth frame the toggle turns into
// the other one in place. A press still held then acts on the new toggle in turn.
class SoundToggle : public Entity {
 public:
  static constexpr int kCountdown = 10;
  explicit SoundToggle(bool on) : on_(on) {}
  void create(Game& g) override;
  void press(Game& g) override;
  void step(Game& g) override;
  void fields(Fields& f) const override;

  int clicks = 0;                // 1 once pressed
  int tempschange = kCountdown;  // frames left before the toggle turns over

 private:
  bool on_;
};

// Fits the drawing surface to the device for a screen of the given design size: in full screen
// to the display, in a window to the window (which keeps its size); nothing when the sizes
// already match.
void fitDisplay(Display& d, Size design);

// The help text: the aim and the two bonuses, then a word on adverts.
class HelpText : public Entity {
 public:
  void overlay(Game& g, DrawList& out) override;
};

void registerWelcome(Game& g);

}  // namespace tivlo
