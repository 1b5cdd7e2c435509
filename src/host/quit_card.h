// The quit question on a card of the host's own, the same on every platform: the game asks
// ("Voulez vous arreter le jeu", "Oui", "Non") and the card shows over the welcome screen, in
// the look of the host's cards, until it is answered. While it shows no game frame runs.
// A press on a button answers with it; the back key (Escape at a desk) answers "Non"; at a
// desk, Left, Right and Tab choose a button, Enter and Space press the chosen one ("Non" when
// the card comes), and O and N answer at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/card.h"
#include "runtime/draw.h"
#include "runtime/ports.h"
#include "state/rules.h"

namespace tivlo {

class QuitCard final : public QuitDialog {
 public:
  static constexpr double kWidth = kDesignSize.width, kHeight = kDesignSize.height;

  // Shows the card; asked again while it shows (the back key held), nothing changes.
  void ask(const std::string& question, const std::string& yes, const std::string& no,
           std::function<void()> onYes) override;
  bool showing() const { return showing_; }
  // Closes the card; "Oui" then runs what the game gave to do on yes.
  void answer(bool yes);
  // A fresh press at (x, y), in the card's units: true when it landed on a button (and so
  // answered).
  bool press(double x, double y);
  // A desk key by its name, on a fresh press: true when the card took it.
  bool key(std::string_view name);
  // 0 "Oui", 1 "Non": the button Enter presses.
  int chosen() const { return chosen_; }

  // The buttons as they stand (card units), "Oui" first.
  std::vector<CardButton> buttons() const;
  void draw(DrawList& out) const;

 private:
  bool showing_ = false;
  std::string question_, yes_, no_;
  std::function<void()> onYes_;
  int chosen_ = 1;
};

}  // namespace tivlo
