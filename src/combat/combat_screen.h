// The combat screen roomcombat: what stands on it, in the order it is created, and the entry
// code that sets the chapter up once every create handler has run.
#pragma once

#include <string>

#include "runtime/entity.h"

namespace tivlo {

class Game;
struct ScreenDef;

// The backdrop; chapter 1 keeps the image the kind is created with.
class Backdrop : public Entity {
 public:
  void create(Game& g) override;
};
// The chapter's backdrop from the chapter table; empty for chapter 1, whose backdrop no rule
// sets, and for a number that is no chapter.
std::string backdropOf(int chap);
inline constexpr const char* kFirstBackdrop = "spr_back1";

// barriere1: empties the word when the screen opens, and draws the fixed labels.
class Barrier : public Entity {
 public:
  void create(Game& g) override;
  void overlay(Game& g, DrawList& out) override;
};

// The rating marker note: hidden until a check finds the word valid.
class RatingMarker : public Entity {
 public:
  void create(Game&) override { visible = false; }
};

// The entry code: resets, the title, the bonus counts from bonus.ini, the music, the deal.
void enterCombat(Game& g);

ScreenDef combatScreen();

}  // namespace tivlo
