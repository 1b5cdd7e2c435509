// What an attack is worth: the hero's attack image and the points, by the word's length.
#pragma once

#include <array>

#include "tray/word_check.h"

namespace tivlo {

// The hero's five attack images, weakest first.
inline constexpr std::array<const char*, 5> kAttackImages{
    "spr_attaque1", "spr_attaque2", "spr_attaque3", "spr_attaque4", "spr_attaque5"};

// A boost raises the image by one band; the top band stays.
constexpr const char* attackImage(int letters, bool boosted) {
  int band = lengthBand(letters) + (boosted ? 1 : 0);
  if (band > 5) band = 5;
  return kAttackImages[static_cast<std::size_t>(band - 1)];
}

// Four points a letter; a boost adds a fifth, fraction dropped (whole-number arithmetic, so no
// rounding of 4 x L x 1.2 can drop a point).
constexpr long long attackScore(int letters, bool boosted) {
  const long long plain = 4LL * letters;
  return boosted ? plain * 6 / 5 : plain;
}

// Both awards need a word this long; each count earned in a fight stops at the cap.
inline constexpr int kAwardLetters = 9;
inline constexpr int kAwardCap = 5;

}  // namespace tivlo
