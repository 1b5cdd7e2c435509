// What the host draws for the challenge beside the game's screens, in design units of the
// 640 x 1136 portrait: the "DÉFI DU JOUR" button in the empty lower part of the welcome screen,
// and the result card that shows when an attempt ends. Neither is an entity of a screen: the
// host draws them and takes their presses.
#pragma once

#include <string>
#include <vector>

#include "defi/challenge.h"
#include "runtime/draw.h"

namespace tivlo::defi {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool contains(double x, double y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  double middleX() const { return (left + right) / 2; }
  double middleY() const { return (top + bottom) / 2; }
};

inline constexpr const char* kButtonLabel =
    "D\xC3\x89"
    "FI DU JOUR";
inline constexpr const char* kShareLabel = "Partager";
inline constexpr const char* kCloseLabel = "Fermer";
inline constexpr const char* kButtonFont = "fontchapitre";
inline constexpr const char* kHeadingFont = "fontfelicitations";
inline constexpr const char* kLineFont = "fonteffet";
inline constexpr const char* kLabelFont = "fontscore";

// Between the welcome screen's last button (the scores, at 560) and its sound toggle (1050).
inline constexpr Box kButton{150, 760, 490, 860};

struct CardLine {
  std::string text;
  std::string font;
  double y = 0;  // the line's middle
  Color color;
};

struct ResultCard {
  Box panel;
  std::vector<CardLine> lines;  // centred on the panel
  Box share, close;
};

// The card of the attempt that ended last; missed is the longest word its deals held that was
// not played ("" to leave the line out).
ResultCard resultCard(const Challenge& c, const std::string& missed);

}  // namespace tivlo::defi
