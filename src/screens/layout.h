// Where things stand on the story, welcome, help, chapter and closing screens, in design
// units of the portrait design (kDesignSize). Entity positions are where their image's origin
// sits (game/images.cpp): the backdrop's top left corner, the hero's feet, the middle of
// every button and panel.
#pragma once

#include "runtime/draw.h"
#include "state/chapters.h"
#include "state/rules.h"

namespace tivlo::menulayout {

inline constexpr double kWidth = kDesignSize.width;
inline constexpr double kHeight = kDesignSize.height;
inline constexpr double kMiddleX = kWidth / 2;

// Text colours: light ink, which the fonts' dark outline sets off from any picture behind it,
// and a warm red for headings.
inline constexpr Color kInk{255, 248, 230, 255};
inline constexpr Color kHeading{235, 70, 40, 255};

// --- Story ---------------------------------------------------------------------------------
inline constexpr double kCloudX = 460, kCloudY = 110;
inline constexpr double kStoryFirstY = 230;  // line k at kStoryFirstY + (k - 1) * kStoryStep
inline constexpr double kStoryStep = 60;
inline constexpr double kBubbleX = 330, kBubbleY = 620;
inline constexpr double kTivloX = 150, kTivloY = 1010;  // his feet
inline constexpr double kContinueX = 320, kContinueY = 1075;
inline constexpr double kDriftDistance = 200;  // the fast drift ends this far from the start

// --- Welcome -------------------------------------------------------------------------------
// A press held across a screen change acts on the new screen only once it is let go (see
// runtime/game.h), so a button may stand where the screen before had one.
inline constexpr double kTitleY = 150;
inline constexpr double kStartY = 300;
inline constexpr double kAproposY = 440;
inline constexpr double kScoreButtonY = 560;
inline constexpr double kToggleX = 560, kToggleY = 1050;

// --- Help ----------------------------------------------------------------------------------
// The panel (600 x 760, game/images.cpp) has a gold frame 24 wide, inside which its face runs
// from x = 48 to 592 and y = 168 to 872; the text keeps a margin of 24 inside the face, its
// twelve lines centred on the panel's height.
inline constexpr double kHelpPanelY = 520;
inline constexpr double kHelpFaceLeft = 48, kHelpFaceRight = 592;
inline constexpr double kHelpFaceTop = 168, kHelpFaceBottom = 872;
inline constexpr double kHelpAimX = kHelpFaceLeft + 24;  // the aim, left-aligned
inline constexpr double kHelpBonusX = kHelpAimX + 36;    // the two bonuses, set further in
inline constexpr double kHelpLineStep = 40;
inline constexpr double kHelpGroupStep = 160;
// The first line of each group of three: the middle of the twelve lines on the panel's middle.
inline constexpr double kHelpFirstY =
    kHelpPanelY - (3 * kHelpGroupStep + 2 * kHelpLineStep) / 2;  // 240
inline constexpr double kHelpBackY = 1010;

// --- Chapters ------------------------------------------------------------------------------
inline constexpr double kChapTitleY = 200;  // the game's title over the buttons
// The buttons (140 x 140, game/images.cpp) in rows of three, chapter 1 top left; a last row of
// one or two is centred. Rows stand 170 apart, closer when there are more rows than that leaves
// room for above kChapLastRowMaxY; for ten chapters: 1-3, 4-6, 7-9, and 10 alone in the middle.
inline constexpr int kChapColumns = 3;
inline constexpr double kChapButtonSize = 140;
inline constexpr double kChapColumnStep = 170;
inline constexpr double kChapFirstRowY = 440;
inline constexpr double kChapRowStep = 170;
inline constexpr double kChapLastRowMaxY = 1040;
// Each lock sits on its button's lower right corner, leaving the number clear.
inline constexpr double kLockDX = 46, kLockDY = 42;
inline constexpr double kLockHeight = 72;
constexpr int chapRows(int count) { return (count + kChapColumns - 1) / kChapColumns; }
constexpr double chapRowStep(int count) {
  const int rows = chapRows(count);
  if (rows <= 1) return kChapRowStep;
  const double room = (kChapLastRowMaxY - kChapFirstRowY) / (rows - 1);
  return room < kChapRowStep ? room : kChapRowStep;
}
// Whether the buttons of that many chapters keep apart on the screen: a lock must not reach the
// button below its own.
constexpr bool chapGridFits(int count) {
  return count >= 1 && chapRowStep(count) >= kChapButtonSize / 2 + kLockDY + kLockHeight / 2;
}
constexpr double chapButtonX(int chapter, int count = kChapterCount) {
  const int row = (chapter - 1) / kChapColumns;
  const int inRow =
      count - row * kChapColumns < kChapColumns ? count - row * kChapColumns : kChapColumns;
  const int column = (chapter - 1) % kChapColumns;
  return kMiddleX + (column - (inRow - 1) / 2.0) * kChapColumnStep;
}
constexpr double chapButtonY(int chapter, int count = kChapterCount) {
  const int row = (chapter - 1) / kChapColumns;
  return kChapFirstRowY + row * chapRowStep(count);
}
static_assert(chapGridFits(kChapterCount), "more chapters than the chapter screen has room for");
// The numbers are left-aligned from a point left of the button's middle, so that one digit
// and two digits both look centred.
constexpr double chapNumberX(int chapter, int count = kChapterCount) {
  return chapButtonX(chapter, count) - (chapter < 10 ? 11 : 19);
}

// --- Closing panels ------------------------------------------------------------------------
// The panel (600 x 320) with its heading and line, and under it the answer buttons (or the way
// back). The buttons stand between where the fight's tray ended (825) and its attack pad began
// (948).
inline constexpr double kPanelY = 630;
inline constexpr double kPanelHeadingY = 586;
inline constexpr double kPanelTextY = 680;
inline constexpr double kGoOnButtonsY = 886;
inline constexpr double kOuiContinuerX = 210, kNonContinuerX = 430;
inline constexpr double kGameOverTextY = kPanelY;
inline constexpr double kBackToWelcomeY = 886;

// --- Scores --------------------------------------------------------------------------------
// The trophy board (580 x 820, from y = 150 to 970; its face from x = 60 to 580 and y = 180 to
// 940), from the top: the gold cup, the heading under it, then the table of ten rows, each
// row on one of the stripes the art draws between kTableTop and kTableBottom.
inline constexpr double kTrophyY = 560;
inline constexpr double kTrophyFaceLeft = 60, kTrophyFaceRight = 580;
inline constexpr double kTrophyFaceTop = 180, kTrophyFaceBottom = 940;
inline constexpr double kCupTop = 196, kCupBottom = 326;
inline constexpr double kTrophyHeadingY = 382;
inline constexpr double kTableLeft = 110, kTableTop = 444, kTableRight = 530, kTableBottom = 904;
inline constexpr double kScoreBackY = 1050;

}  // namespace tivlo::menulayout
