// Where the word row and the tray stand, in design units of the portrait design (kDesignSize;
// the combat screen's full plan is in combat/layout.h). Positions are the middle of each box
// and of each small word letter.
#pragma once

#include "state/rules.h"

namespace tivlo::layout {

inline constexpr double kWidth = kDesignSize.width;
inline constexpr double kHeight = kDesignSize.height;

// --- The word row ----------------------------------------------------------------------
inline constexpr double kWordRowY = 468;
inline constexpr double kWordFirstX = 19.2;
inline constexpr double kWordStep = 38.4;
inline constexpr double kWordScaleX = 0.6;  // word letters are drawn small
inline constexpr double kWordScaleY = 0.7;
inline constexpr double wordPlaceX(int num) { return kWordFirstX + (num - 1) * kWordStep; }

// --- The tray: four rows of four boxes, slot 1 top left, slot 16 bottom right ------------
// Boxes of 78 (images.cpp) side by side: the tray fills the middle lane, 164 to 476.
inline constexpr double kBoxSize = 78;
inline constexpr double kTrayStep = kBoxSize;
inline constexpr double kTrayFirstX = kWidth / 2 - 1.5 * kTrayStep;  // 203
inline constexpr double kTrayFirstY = 552;
inline constexpr double trayX(int slot) { return kTrayFirstX + ((slot - 1) % 4) * kTrayStep; }
inline constexpr double trayY(int slot) {
  const int row = (slot - 1) / 4;
  return kTrayFirstY + row * kTrayStep;
}
inline constexpr double kLaneLeft = kTrayFirstX - kBoxSize / 2;  // 164
inline constexpr double kLaneRight = kWidth - kLaneLeft;         // 476

}  // namespace tivlo::layout
