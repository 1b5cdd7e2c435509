// The two bonus buttons: the shuffle bonusmelanger trades a shuffle for a fresh deal, at most
// once in 90 frames; the boost bonusforce trades a boost for the lit lamp voyantboost, which
// arms the next attack. Each shows how many of its bonus are left.
#pragma once

#include "runtime/entity.h"

namespace tivlo {

class Game;

// Frames from one shuffle to the next, held press or not.
inline constexpr int kShuffleCoolDown = 90;

class ShuffleButton : public Entity {
 public:
  void create(Game& g) override;
  void step(Game& g) override;
  void press(Game& g) override;
  void overlay(Game& g, DrawList& out) override;
  void fields(Fields& f) const override;

  int tempsclick = kShuffleCoolDown;  // frames since the last shuffle, up to 90
};

class BoostButton : public Entity {
 public:
  // The lit lamp guards against a held press: it lights once and spends one boost.
  void press(Game& g) override;
  void overlay(Game& g, DrawList& out) override;
};

}  // namespace tivlo
