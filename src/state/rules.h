// The rules everything that deals, checks, finds, counts or draws the game's words goes by,
// and the size of the picture every screen is laid out in.
#pragma once

#include <cstddef>

#include "runtime/ports.h"

namespace tivlo {

// The tray: four rows of four boxes, slot 1 top left, slot 16 bottom right.
inline constexpr int kTraySlots = 16;
// A word counts from this many letters; none can be longer than the tray holds letters.
inline constexpr std::size_t kShortestWord = 3;
inline constexpr std::size_t kLongestWord = kTraySlots;

// The portrait design every screen of the game is drawn in, screen units.
inline constexpr Size kDesignSize{640, 1136};

}  // namespace tivlo
