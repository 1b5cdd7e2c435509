// The story screen roomintro: Tivlo and his thought bubble drifting right, a cloud drifting
// left, the five story lines one by one, and the continue button once the story is told.
#pragma once

#include "runtime/entity.h"
#include "screens/buttons.h"
#include "state/names.h"
#include "state/sounds.h"

namespace tivlo {

class Game;

// Frames between two story lines, and before the continue button shows.
inline constexpr int kStoryLineFrames = 110;
inline constexpr int kContinueFrames = 570;

// Drifts right by vite a frame (a raw step, not scaled), then slowly once it has gone
// 200 design units (scaled to the screen) from where it started. It never stops.
class Drifter : public Entity {
 public:
  static constexpr double kFast = 0.1, kSlow = 0.005;
  void create(Game& g) override;
  void step(Game& g) override;
  void fields(Fields& f) const override;

  double vite = kFast;
  double posinit = 0;
};

using BullePenser = Drifter;

// Tivlo on the story screen: starts the main music and tells the story.
class TivloAcc : public Drifter {
 public:
  void create(Game& g) override;
  void step(Game& g) override;
  void overlay(Game& g, DrawList& out) override;
  void fields(Fields& f) const override;

  int tempsaffiche = 0;  // frames since creation
};

// A cloud drifting left; from the left edge it jumps back to the right edge.
class Nuage : public Entity {
 public:
  static constexpr double kStep = 0.065;
  void step(Game& g) override;
};

// Hidden until the story has been told. Its press makes no test of its own on whether it
// shows.
class ContinueAcc : public LinkButton {
 public:
  ContinueAcc() : LinkButton(names::kRoomAcceuil, true) {}
  void create(Game& g) override;
  void step(Game& g) override;
  void fields(Fields& f) const override;

  int temsvis = 0;  // frames since creation
};

void registerStory(Game& g);

}  // namespace tivlo
