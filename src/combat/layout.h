// Where things stand on the combat screen, in design units of the portrait design (kDesignSize).
// Positions are the entity's position, which is where its image's origin sits (images.cpp):
// the backdrop's top left corner, the feet of the hero and the monster, the middle of every
// box, button and marker. Texts are anchored where their row says.
//
// Below the word row the screen is three lanes: the words played run down the two side lanes
// (0 to 164 and 476 to 640) for as long as the chapter lasts, so the tray, the rating, the pad
// and the bonus buttons all keep to the middle lane (164 to 476). A side lane holds the widest
// word of sixteen letters in the list's font, clear of the screen's edge and of the tray.
//
//      y
//     28   hearts: the hero's from the left edge, the monster's from the right    "MORT"
//     96                              chapter title
//    420   ---- ground: the hero (home 56.7) runs right at the monster (home 408) ----
//    468   the word row: place 1 at 19.2, then every 38.4 up to place 16 at 595.2
//    520   MOTS TROUVES                                                  MOTS TROUVES
//    538+  words played, left column   [ 1][ 2][ 3][ 4]   right column
//          (centred on 82)             [ 5][ 6][ 7][ 8]   (centred on 558)
//                                      [ 9][10][11][12]   rows 552, 630,
//                                      [13][14][15][16]   708, 786
//    886                            rating  (marker)
//    990                          [   ATTAQUE   ]
//   1086                      (shuffle)   (boost)(lamp)
//
// The quit prompt opens over the fight, clear of the tray: a press acts on everything under it,
// so a tap on "non" must not also take a letter.
#pragma once

#include "runtime/draw.h"
#include "tray/layout.h"

namespace tivlo::layout {

// --- The fight on top ------------------------------------------------------------------
inline constexpr double kGaugeY = 28;               // the row of hearts
inline constexpr double kHeroGaugeFirstX = 10;      // the hero's i-th heart at 10 + 20 (i - 1)
inline constexpr double kMonsterGaugeFirstX = 470;  // the monster's at 470 - 20 (i - 1)
inline constexpr double kGaugeStep = 20;
inline constexpr double kMortX = 470;  // "MORT", just below the monster's gauge
inline constexpr double kMortY = 58;
inline constexpr double kTitleY = 96;    // chapter title, centred
inline constexpr double kGroundY = 420;  // feet of the hero and the monster
inline constexpr double kHeroHomeX = 56.66207;
inline constexpr double kMonsterHomeX = 408;
// The hero is drawn at this scale, and breathes around it.
inline constexpr double kHeroScale = 0.57;
inline constexpr double kHeroBreathIn = 0.5754717;

// The word row and the tray: tray/layout.h.

// --- The words played, down both side lanes ---------------------------------------------
inline constexpr double kListLeftX = kLaneLeft / 2;         // odd entries; centred on the lane
inline constexpr double kListRightX = kWidth - kListLeftX;  // even entries
inline constexpr double kListHeadY = 520;                   // the two "MOTS TROUVES" headings
inline constexpr double kListFirstY = 538;                  // row 0, by its top
inline constexpr double kListRowStep = 21;
inline constexpr double listRowY(int row) { return kListFirstY + row * kListRowStep; }

// --- The rating, the attack pad and the bonuses ----------------------------------------
// The rating has a row of its own between the tray and the pad, over the pad, with the marker
// after it: the widest rating ("INCROYABLE") and the marker together fill the middle lane.
inline constexpr double kRatingX = 314;
inline constexpr double kRatingY = 886;
inline constexpr double kNoteX = 452;  // the rating marker
inline constexpr double kNoteY = 886;
inline constexpr double kPadX = 320;
inline constexpr double kPadY = 990;
inline constexpr double kAttackLabelY = kPadY;  // "ATTAQUE", on the pad
inline constexpr double kShuffleX = 226;
inline constexpr double kShuffleY = 1086;
inline constexpr double kBoostX = 400;
inline constexpr double kBoostY = 1086;
inline constexpr double kLampX = 458;  // the lamp at the boost's upper right
inline constexpr double kLampY = 1056;
inline constexpr double kBonusCountDX = 25;  // each count on the badge at its button's
inline constexpr double kBonusCountDY = 25;  // lower right (the art draws it there)

// --- The quit prompt, over the fight ----------------------------------------------------
inline constexpr double kPromptX = 320;
inline constexpr double kPromptY = 170;
inline constexpr double kPromptTextY = 120;
inline constexpr double kOuiX = 220;
inline constexpr double kNonX = 420;
inline constexpr double kPromptButtonsY = 205;

// --- Colours ---------------------------------------------------------------------------
inline constexpr Color kLabelInk{255, 255, 255, 255};
inline constexpr Color kListInk{255, 240, 200, 255};
inline constexpr Color kRatingInk{255, 210, 60, 255};
inline constexpr Color kMortInk{220, 30, 30, 255};
// Light ink on the prompt's dark board: the fonts' dark outline would choke dark letters.
inline constexpr Color kPromptInk{255, 248, 230, 255};

}  // namespace tivlo::layout
