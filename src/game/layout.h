// Where things stand, in design units. Every screen is a portrait 640 x 1136 design.
// Positions are the entity's position, which is where its image's origin sits (images.cpp).
#pragma once

namespace tivlo::layout {

inline constexpr double kWidth = 640;
inline constexpr double kHeight = 1136;

// --- Combat screen ---------------------------------------------------------------------
// The fight on top: gauges, chapter title, the hero on the left and the monster on the right,
// both standing on the ground line.
inline constexpr double kGaugeY = 28;          // the row of hearts (hero from the left, monster from the right)
inline constexpr double kMortY = 58;           // "MORT", just below the monster's gauge
inline constexpr double kMortX = 470;
inline constexpr double kTitleY = 96;          // chapter title
inline constexpr double kGroundY = 420;        // feet of the hero and the monster
inline constexpr double kHeroHomeX = 56.66207;
inline constexpr double kMonsterHomeX = 408;
inline constexpr double kHeroScale = 0.57;     // the hero is drawn at this scale, and breathes around it

// The word row: place num stands at 19.2 + (num - 1) * 38.4.
inline constexpr double kWordRowY = 468;
inline constexpr double kWordFirstX = 19.2;
inline constexpr double kWordStep = 38.4;

// The tray: four rows of four boxes, slot 1 top left, slot 16 bottom right.
inline constexpr double kTrayFirstX = 176;
inline constexpr double kTrayFirstY = 564;
inline constexpr double kTrayStep = 96;
inline constexpr double trayX(int slot) { return kTrayFirstX + ((slot - 1) % 4) * kTrayStep; }
inline constexpr double trayY(int slot) { return kTrayFirstY + ((slot - 1) / 4) * kTrayStep; }

// The rating, between the tray and the pad; the marker beside it.
inline constexpr double kRatingY = 934;
inline constexpr double kNoteX = 470;
inline constexpr double kNoteY = 934;

// The attack pad with its "ATTAQUE" label, centred.
inline constexpr double kPadX = 320;
inline constexpr double kPadY = 1000;
inline constexpr double kAttackLabelY = 1000;

// The bonus buttons under the pad's sides, the boost lamp by the boost button.
inline constexpr double kShuffleX = 216;
inline constexpr double kShuffleY = 1086;
inline constexpr double kBoostX = 424;
inline constexpr double kBoostY = 1086;
inline constexpr double kLampX = 486;
inline constexpr double kLampY = 1060;
inline constexpr double kBonusCountDX = 30;    // the count drawn at the button's lower right
inline constexpr double kBonusCountDY = 22;

// The two "MOTS TROUVES" columns, down both sides of the tray.
inline constexpr double kListLeftX = 64;
inline constexpr double kListRightX = 576;
inline constexpr double kListHeadY = 516;
inline constexpr double kListFirstY = 548;
inline constexpr double kListRowStep = 26;

// The quit prompt, over the middle of the screen.
inline constexpr double kPromptX = 320;
inline constexpr double kPromptY = 600;
inline constexpr double kPromptTextY = 556;
inline constexpr double kOuiX = 220;
inline constexpr double kNonX = 420;
inline constexpr double kPromptButtonsY = 660;

}  // namespace tivlo::layout
