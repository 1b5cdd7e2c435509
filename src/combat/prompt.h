// The quit prompt: the question quitter and the buttons oui and non, shown exactly while pause
// is 1. It does not pause the fight, which goes on beneath it.
#pragma once

#include "runtime/entity.h"

namespace tivlo {

class Game;

// Shows itself while the prompt is open. Its visibility changes in the per-frame update, after
// the presses: a press on the very frame the back key opens the prompt finds it still hidden.
class PromptPart : public Entity {
 public:
  void create(Game& g) override;
  void step(Game& g) override;
};

class QuitQuestion : public PromptPart {
 public:
  void overlay(Game& g, DrawList& out) override;
};

// Leaves for the welcome screen.
class QuitYes : public PromptPart {
 public:
  void press(Game& g) override;
};

// Closes the prompt.
class QuitNo : public PromptPart {
 public:
  void press(Game& g) override;
};

}  // namespace tivlo
