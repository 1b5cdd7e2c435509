// The host's cards: whole pictures over the game that none of the game's screens holds (the
// house advert; a quit card, a result card). A card is drawn into a draw list, in screen units
// of its own picture (the portrait design), in the look every card shares; the platforms draw
// that list as they draw the game's. Its buttons are boxes that a press is tested against.
//
// A new card of the host: the Host knows when it shows (cardShowing()), draws it in
// cardList() with a CardDrawing, and takes the presses on it in its card frame, against the
// boxes of the buttons it drew (buttonAt).
//
//   DrawList out;
//   CardDrawing card(out);                         // the backdrop over the whole picture
//   card.band(0, 120);                             // a darker band across it
//   card.panel(box);                               // the light panel with its golden frame
//   card.lines({"Quitter Tivlo ?"}, box);          // lines centred in a box, in the panel's ink
//   card.button({{60, 980, 300, 1060}, "Oui"});    // a button with its label
//   ...
//   int which = buttonAt(card.buttons(), x, y);    // the button a press lands on, or -1
#pragma once

#include <string>
#include <vector>

#include "runtime/draw.h"

namespace tivlo {

// The look every card shares.
namespace card_look {
inline constexpr Color kBackdrop{34, 64, 122, 255};
inline constexpr Color kBand{20, 40, 84, 255};
inline constexpr Color kPanel{255, 244, 214, 255};
inline constexpr Color kPanelFrame{255, 196, 64, 255};
inline constexpr Color kButton{214, 60, 48, 255};
inline constexpr Color kButtonIdle{0, 0, 0, 90};   // a button that cannot be pressed yet
inline constexpr Color kInk{255, 255, 255, 255};   // texts on the backdrop
inline constexpr Color kDim{255, 255, 255, 170};   // quieter texts on the backdrop
inline constexpr Color kPanelInk{40, 24, 8, 255};  // texts on the panel
inline constexpr double kFrameWidth = 6;           // the panel's golden frame
inline constexpr double kRadius = 18;              // the corners of panels and buttons
inline constexpr double kLineStep = 56;            // from one line of text to the next
}  // namespace card_look

struct CardButton {
  Rect box;
  std::string label;
  bool enabled = true;  // false: drawn dimmed, and a press on it is none
};

// The index of the enabled button a press at (x, y) lands on; -1 when none.
int buttonAt(const std::vector<CardButton>& buttons, double x, double y);

class CardDrawing {
 public:
  // Starts the card: out takes the card's size, and its backdrop covers it.
  CardDrawing(DrawList& out, double width, double height);

  // A band across the whole card, darker than the backdrop.
  void band(double top, double bottom);
  // The light panel, framed in gold.
  void panel(const Rect& box);
  // A line of text in the card's face (the game's `fontacc`), anchored at (x, y) by align.
  void text(const std::string& line, double x, double y, Color ink = card_look::kInk,
            Align align = Align::Center);
  // A line in the game's title face, centred across the card.
  void heading(const std::string& line, double y, Color ink = card_look::kInk);
  // Lines centred in a box, one line step apart (on a panel, in the panel's ink).
  void lines(const std::vector<std::string>& lines, const Rect& box,
             Color ink = card_look::kPanelInk);
  // A picture of the game with its origin at (x, y).
  void picture(const std::string& image, double x, double y);
  // A button: its box filled, its label centred in it; a disabled one dimmed.
  void button(CardButton b);

  double width() const { return width_; }
  const std::vector<CardButton>& buttons() const { return buttons_; }

 private:
  DrawList& out_;
  double width_;
  std::vector<CardButton> buttons_;
};

}  // namespace tivlo
