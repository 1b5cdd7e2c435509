// The letterbox that shows the portrait picture whole in any surface and maps touches back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/letterbox.h"

namespace tivlo {
namespace {

TEST(LetterboxTest, APortraitPhoneGetsBarsAboveAndBelow) {
  // 390 x 844 CSS pixels at 3 device pixels each, the 640 x 1136 screen inside.
  const Letterbox b = Letterbox::fit(390, 844, 640, 1136, 3);
  EXPECT_DOUBLE_EQ(b.scale, 390.0 / 640);
  EXPECT_DOUBLE_EQ(b.offsetX, 0);
  EXPECT_NEAR(b.offsetY, (844 - 1136 * 390.0 / 640) / 2, 1.0 / 3);
  EXPECT_NEAR(b.toScreenX(195), 320, 1e-9);
  EXPECT_NEAR(b.toScreenY(b.toSurfaceY(700)), 700, 1e-9);
  EXPECT_DOUBLE_EQ(b.pixelScale(), 3 * 390.0 / 640);
  // The screen's corner falls on a whole device pixel.
  EXPECT_DOUBLE_EQ(b.pixelOffsetY(), std::round(b.pixelOffsetY()));
}

TEST(LetterboxTest, ALandscapeWindowGetsBarsOnTheSides) {
  const Letterbox b = Letterbox::fit(1280, 720, 640, 1136, 1);
  EXPECT_DOUBLE_EQ(b.scale, 720.0 / 1136);
  EXPECT_DOUBLE_EQ(b.offsetY, 0);
  EXPECT_GT(b.offsetX, 0);
  EXPECT_LT(b.toScreenX(b.offsetX - 1), 0);  // a touch on a bar is off the screen
  EXPECT_NEAR(b.toScreenX(640), 320, 1);
}

TEST(LetterboxTest, AnEmptySurfaceOrPictureMapsOneToOne) {
  for (const auto& [sw, sh, pw, ph] :
       {std::array<double, 4>{0, 800, 640, 1136}, std::array<double, 4>{400, 800, 0, 0}}) {
    const Letterbox b = Letterbox::fit(sw, sh, pw, ph, 2);
    EXPECT_DOUBLE_EQ(b.scale, 1);
    EXPECT_DOUBLE_EQ(b.toScreenX(10), 10);
  }
}

// The picture inside what a phone's notch, corners and home bar leave, its bars running on
// under them.
TEST(LetterboxTest, ThePictureStaysClearOfTheSafeAreaInsets) {
  struct Case {
    const char* phone;
    double w, h;
    Insets insets;
  };
  const Case cases[] = {
      {"upright, bars wider than the insets", 390, 844, {47, 0, 34, 0}},
      {"turned, the notch on the left", 844, 390, {0, 0, 21, 47}},
      {"turned, the notch on the right", 844, 390, {0, 47, 21, 0}},
      {"upright, a deep notch", 390, 760, {120, 0, 34, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone);
    const Letterbox b = Letterbox::fit(c.w, c.h, 640, 1136, 3, c.insets);
    const double tol = 0.5 / 3;  // the corner on a whole device pixel
    EXPECT_GE(b.offsetX, c.insets.left - tol);
    EXPECT_GE(b.offsetY, c.insets.top - tol);
    EXPECT_LE(b.toSurfaceX(640), c.w - c.insets.right + tol);
    EXPECT_LE(b.toSurfaceY(1136), c.h - c.insets.bottom + tol);
    // As large as the safe area allows: it touches two of its opposite sides.
    const double safeW = c.w - c.insets.left - c.insets.right;
    const double safeH = c.h - c.insets.top - c.insets.bottom;
    EXPECT_DOUBLE_EQ(b.scale, std::min(safeW / 640, safeH / 1136));
  }
  // Where the insets are narrower than the bars the picture stays in the middle.
  const Letterbox plain = Letterbox::fit(390, 844, 640, 1136, 3);
  const Letterbox notched = Letterbox::fit(390, 844, 640, 1136, 3, {47, 0, 34, 0});
  EXPECT_DOUBLE_EQ(notched.offsetY, plain.offsetY);
}

TEST(LetterboxTest, InsetsThatLeaveNothingOrMakeNoSenseAreIgnored) {
  const Letterbox plain = Letterbox::fit(390, 844, 640, 1136, 3);
  for (const Insets in :
       {Insets{500, 0, 400, 0}, Insets{0, 200, 0, 190}, Insets{-40, -1, std::nan(""), 0}}) {
    const Letterbox b = Letterbox::fit(390, 844, 640, 1136, 3, in);
    EXPECT_DOUBLE_EQ(b.scale, plain.scale);
    EXPECT_DOUBLE_EQ(b.offsetX, plain.offsetX);
    EXPECT_DOUBLE_EQ(b.offsetY, plain.offsetY);
  }
}

}  // namespace
}  // namespace tivlo
