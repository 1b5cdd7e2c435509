// The screens that close a chapter (roomcontinuer), the whole game (roomfin) or a lost game
// (roomover), and the score screen (roomscore), with their panels and the advert reward.
#pragma once

#include "runtime/entity.h"

namespace tivlo {

class Game;

inline constexpr const char* kAdReady = "Ready";

// tivlocontinuer, tivlofin and coupe: each panel, on its own, turns the first advert that is
// ready while it stands into one shuffle bonus, saved before the advert shows. At most one
// advert a panel; a new visit to the screen makes a new panel.
class AdvertPanel : public Entity {
 public:
  void create(Game& g) override;
  void step(Game& g) override;
  void fields(Fields& f) const override;

  int afficher = 0;  // 1 once this panel has shown an advert
};

// "FELICITATIONS" and a line under it, centred.
class CongratulationsPanel : public AdvertPanel {
 public:
  explicit CongratulationsPanel(const char* line) : line_(line) {}
  void overlay(Game& g, DrawList& out) override;

 private:
  const char* line_;
};

// The trophy: "FELICITATIONS" over the high-score table.
class Coupe : public AdvertPanel {
 public:
  void overlay(Game& g, DrawList& out) override;
};

// "GAME OVER".
class TivloOver : public Entity {
 public:
  void overlay(Game& g, DrawList& out) override;
};

// Entry code of roomcontinuer and roomfin: the chapter's score goes into the table.
void enterChapterScore(Game& g);

void registerClosing(Game& g);

}  // namespace tivlo
