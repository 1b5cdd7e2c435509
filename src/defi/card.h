// What the host shows of the challenge beside the game's screens, in design units of the
// 640 x 1136 portrait: the "DÉFI DU JOUR" button in the empty lower part of the welcome screen,
// and the result card that shows when an attempt ends. Neither is an entity of a screen: the
// host draws them (host/result_card.h) and takes their presses.
#pragma once

#include <string>
#include <vector>

#include "defi/challenge.h"
#include "runtime/draw.h"

namespace tivlo::defi {

inline constexpr const char* kButtonLabel =
    "D\xC3\x89"
    "FI DU JOUR";
inline constexpr const char* kButtonLine = "Le m\xC3\xAAme combat pour tous, chaque jour";
inline constexpr const char* kShareLabel = "Partager";
inline constexpr const char* kCloseLabel = "Fermer";

// Between the welcome screen's last button (the scores, at 560) and its sound toggle (1050).
inline constexpr Rect kButton{150, 760, 490, 860};
inline constexpr double kButtonLineY = 712;  // the line above it

struct ResultCard {
  std::string top;                 // across the top band: the day's number
  std::string heading;             // how it ended, in the title face
  std::string subtitle;            // the chapter and the date
  std::vector<std::string> lines;  // on the panel: score, words, the longest, the streak
  std::string note;                // under the panel: a replay counts for nothing
  Rect panel, share, close;
};

// The card of the attempt that ended last; missed is the longest word its deals held that was
// not played ("" leaves it out); shareNote what the platform said of the last share ("" for
// nothing).
ResultCard resultCard(const Challenge& c, const std::string& missed, const std::string& shareNote);

}  // namespace tivlo::defi
