// The letterbox that shows the portrait picture whole in any surface and maps touches back.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tivlo
