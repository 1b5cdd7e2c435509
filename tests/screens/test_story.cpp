// The story screen: the run opens on it with the main music, the lines come one by one, the
// drifts slow down after 200 units, the cloud wraps, and the continue button shows at 570.
#include <gtest/gtest.h>

#include <string>

#include "runtime/game.h"
#include "screen_helpers.h"
#include "sim/harness.h"

namespace tivlo {
namespace {

using screentest::number;
using screentest::textsOf;

TEST(Story, ARunOpensOnTheStoryWithTheMainMusicLooping) {
  Harness h;
  EXPECT_EQ(h.game().screenName(), "roomintro");
  EXPECT_EQ(h.audio.log, (std::vector<std::string>{"play soundprincipal loop"}));
  EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 1);
}

TEST(Story, LinesAppearEvery110FramesAndStay) {
  struct Case {
    int frames, lines;
  } cases[] = {{1, 0},   {109, 0}, {110, 1}, {219, 1}, {220, 2}, {330, 3},
               {439, 3}, {440, 4}, {549, 4}, {550, 5}, {551, 5}, {3000, 5}};
  for (const Case& c : cases) {
    Harness h;
    h.frames(c.frames);
    EXPECT_EQ(textsOf(h.game(), "fontacc").size(), static_cast<std::size_t>(c.lines))
        << "after " << c.frames << " frames";
  }
}

TEST(Story, LinesStandAtFixedPlacesTopToBottomWhileTivloDrifts) {
  Harness h;
  h.frames(550);
  const auto early = textsOf(h.game(), "fontacc");
  ASSERT_EQ(early.size(), 5u);
  for (std::size_t k = 0; k < early.size(); ++k) {
    EXPECT_FALSE(early[k].text.empty());
    EXPECT_EQ(early[k].align, Align::Center);
    EXPECT_DOUBLE_EQ(early[k].x, h.game().middleX());
    if (k > 0) {
      EXPECT_GT(early[k].y, early[k - 1].y) << "line " << k + 1 << " is not below the one before";
    }
  }
  h.frames(1500);  // Tivlo has drifted well over a hundred units since
  const auto late = textsOf(h.game(), "fontacc");
  ASSERT_EQ(late.size(), 5u);
  for (std::size_t k = 0; k < late.size(); ++k) {
    EXPECT_EQ(late[k].text, early[k].text);
    EXPECT_EQ(late[k].x, early[k].x);
    EXPECT_EQ(late[k].y, early[k].y);
  }
}

TEST(Story, ContinueButtonShowsFromThe570thFrameAndLeadsToTheWelcomeScreen) {
  Harness h;
  h.frames(569);
  EXPECT_FALSE(h.entity("continueracc").visible);
  EXPECT_EQ(number(h.entity("continueracc"), "temsvis"), 569);
  h.frames(1);
  EXPECT_TRUE(h.entity("continueracc").visible);
  h.frames(100);
  EXPECT_TRUE(h.entity("continueracc").visible);
  h.tap("continueracc");
  EXPECT_EQ(h.game().screenName(), "roomacceuil");
  EXPECT_EQ(h.audio.log.back(), "play clickbutton");
}

// Tivlo and the thought bubble both drift 0.1 a frame until they are 200 design units (in
// screen units) from their start, then 0.005 a frame, for ever.
TEST(Story, DriftsSlowDownAfter200ScreenUnitsAndNeverStop) {
  struct Case {
    const char* entity;
    double overlayWidth;
    int fastFrames;  // frames at 0.1 to cover 200 design units at that width
  } cases[] = {{"tivloacc", 640, 2000},
               {"bullepenser", 640, 2000},
               {"tivloacc", 320, 1000},
               {"bullepenser", 320, 1000},
               {"tivloacc", 1280, 4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entity) + " at width " + std::to_string(c.overlayWidth));
    Harness h;
    h.game().setOverlaySize(Size{c.overlayWidth, c.overlayWidth * 1136 / 640});
    h.enter("roomintro");
    Entity& e = h.entity(c.entity);
    const double start = e.x;
    EXPECT_EQ(number(e, "posinit"), start);
    h.frames(c.fastFrames - 1);
    EXPECT_EQ(number(e, "vite"), 0.1);
    EXPECT_NEAR(e.x, start + 0.1 * (c.fastFrames - 1), 1e-6);
    h.frames(1);
    EXPECT_EQ(number(e, "vite"), 0.005);
    const double slowFrom = e.x;
    h.frames(1000);
    EXPECT_NEAR(e.x, slowFrom + 5, 1e-6);
  }
}

TEST(Story, CloudDriftsLeftAndWrapsToTheRightEdgeAtZero) {
  struct Case {
    double from;
    double after;  // x after one frame
  } cases[] = {{100, 100 - 0.065}, {0.1, 0.1 - 0.065}, {0.05, 640}, {0.065, 640}};
  for (const Case& c : cases) {
    Harness h;
    Entity& cloud = h.entity("nuage");
    cloud.x = c.from;
    h.frames(1);
    EXPECT_NEAR(cloud.x, c.after, 1e-9) << "from " << c.from;
  }
  // After the wrap it keeps drifting from the right edge.
  Harness h;
  Entity& cloud = h.entity("nuage");
  cloud.x = 0.01;
  h.frames(3);
  EXPECT_NEAR(cloud.x, 640 - 2 * 0.065, 1e-9);
}

TEST(Story, TheCloudWrapsToTheOverlaysWidth) {
  Harness h;
  h.game().setOverlaySize(Size{320, 568});
  h.enter("roomintro");
  Entity& cloud = h.entity("nuage");
  cloud.x = 0.03;
  h.frames(1);
  EXPECT_EQ(cloud.x, 320);
}

}  // namespace
}  // namespace tivlo
