// Menu pieces shared by several screens: a button that leads to another screen, and the way
// back to the welcome screen from the screens that close a game.
#pragma once

#include <string>

#include "runtime/entity.h"
#include "state/names.h"
#include "state/sounds.h"

namespace tivlo {

class Game;

// A press leads to its screen, with or without the click. A press held over several frames
// changes the screen once: the change happens at the end of the first frame.
class LinkButton : public Entity {
 public:
  LinkButton(std::string target, bool click) : target_(std::move(target)), click_(click) {}
  void press(Game& g) override;

 private:
  std::string target_;
  bool click_;
};

// The button back to the welcome screen on the game-completed, game-over and score screens,
// which the back key works too.
class BackToWelcome : public LinkButton {
 public:
  BackToWelcome() : LinkButton(names::kRoomAcceuil, true) {}
  void step(Game& g) override;
};

}  // namespace tivlo
