// The hero tivlorepos: breathes at rest, runs right at the monster while he shows an attack
// image, lands his blow past the middle of the screen or is struck short of it, and shows his
// life gauge. No life left ends the game.
#pragma once

#include "runtime/entity.h"

namespace tivlo {

class Game;

inline constexpr const char* kHeroRestImage = "spr_tivlorepos";
inline constexpr double kTiltedHero = 60;  // degrees, while he recovers from a strike

// The hero's starting life in a chapter, from the chapter table; chapter 1's for any number that
// is no chapter.
int heroStartingLife(int chap);

class Hero : public Entity {
 public:
  void create(Game& g) override;
  // Tilt, breathing, running and game over, in that order.
  void step(Game& g) override;
  void contact(Game& g, Entity& other) override;
  void overlay(Game& g, DrawList& out) override;
  bool takesContacts() const override { return true; }
  void fields(Fields& f) const override;

  double vie = 0;
  double vitesse = 7;  // design units a frame
  int tempsredresse = 30;
  int montemps = 5;
  int deepBreathNext = 1;  // 1 when the deeper breath comes next (field v)
};

}  // namespace tivlo
