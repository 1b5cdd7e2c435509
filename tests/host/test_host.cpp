// The loop the platforms share, run headless: the house advert's card and its input rules,
// the held logic, the after-frame observers and the overlay, the letterbox of events.
#include <gtest/gtest.h>

#include <string>

#include "host/host.h"
#include "runtime/game.h"
#include "sim/harness.h"

namespace tivlo {
namespace {

// Counts the frames it is pressed and the back keys it hears.
class Counter : public Entity {
 public:
  void press(Game&) override { ++presses; }
  void key(Game&, int code) override {
    if (code == kBackKey) ++backs;
  }
  int presses = 0, backs = 0;
};

double midX(const HouseAds::Box& b) { return (b.left + b.right) / 2; }
double midY(const HouseAds::Box& b) { return (b.top + b.bottom) / 2; }

struct Rig {
  Rig() : h(HarnessOptions{.registerGame = false, .houseAds = true}) {
    Game& g = h.game();
    g.images().add("img", {200, 200, 0, 0});
    g.addKind<Counter>("button", "button", "img");
    // The button covers the card's close button (420..616, 28..92): a press passed on to the
    // game would land on it.
    g.addScreen({"testscreen", 640, 1136, {{"button", 400, 0}}, {}});
    h.enter("testscreen");
  }
  Counter& button() { return dynamic_cast<Counter&>(h.entity("button")); }
  HouseAds& ads() { return h.host().houseAds(); }
  // An advert loaded and shown, as the game asks for one between two chapters.
  void showCard() {
    ads().init("house-unit");
    ads().requestLoad();
    for (int i = 0; i < HouseAds::kLoadFrames; ++i) ads().tick();
    ads().show();
    ASSERT_TRUE(h.host().cardShowing());
  }
  void pressClose() {
    const HouseAds::Box b = ads().card().closeButton;
    h.down(midX(b), midY(b));
    h.frames(1);
  }
  Harness h;
};

class HostTest : public ::testing::Test, public Rig {};

TEST_F(HostTest, TheCardHoldsTheGameBackUntilItMayBeClosed) {
  showCard();
  const auto frame = h.game().frameCount();
  h.frames(10);
  EXPECT_EQ(h.game().frameCount(), frame);  // no game frame under the card
  pressClose();                             // too soon: the countdown runs
  h.up();
  h.frames(1);
  EXPECT_TRUE(h.host().cardShowing());
  h.frames(HouseAds::kCloseDelayFrames);
  ASSERT_TRUE(ads().closable());
  pressClose();
  EXPECT_FALSE(h.host().cardShowing());
  EXPECT_EQ(ads().status(), "Closed");
  // The finger that closed the card is still down over the button: the game sees nothing
  // of it until it is let go, and the next press counts.
  h.frames(5);
  EXPECT_EQ(button().presses, 0);
  EXPECT_GT(h.game().frameCount(), frame);
  h.up();
  h.frames(1);
  h.tap("button");
  EXPECT_EQ(button().presses, 1);
}

TEST(HostCard, WhatWasDownAsTheCardCameIsNoPressOnIt) {
  struct Case {
    const char* what;
    bool pointer;
  };
  for (const Case& c : {Case{"a finger", true}, Case{"the back key", false}}) {
    Rig r;
    const HouseAds::Box b = r.ads().card().closeButton;
    // Down on the game, on the spot where the close button will be.
    if (c.pointer) r.h.down(midX(b), midY(b));
    if (!c.pointer) r.h.keyDown(kBackKey);
    r.h.frames(1);
    r.showCard();
    r.h.frames(HouseAds::kCloseDelayFrames + 5);
    ASSERT_TRUE(r.ads().closable());
    EXPECT_TRUE(r.h.host().cardShowing()) << c.what;
    // Let go and pressed afresh, it closes the card.
    r.h.up();
    r.h.keyUp(kBackKey);
    r.h.frames(1);
    if (c.pointer) {
      r.pressClose();
    } else {
      r.h.key(kBackKey);
    }
    EXPECT_FALSE(r.h.host().cardShowing()) << c.what;
  }
}

TEST_F(HostTest, TheBackKeyClosesTheCardAndIsNotPassedOn) {
  showCard();
  h.key(kBackKey);
  EXPECT_TRUE(h.host().cardShowing());  // not yet closable
  h.frames(HouseAds::kCloseDelayFrames);
  h.keyDown(kBackKey);
  h.frames(1);
  EXPECT_FALSE(h.host().cardShowing());
  h.frames(3);  // still held: the game hears nothing
  EXPECT_EQ(button().backs, 0);
  h.keyUp(kBackKey);
  h.frames(1);
  h.key(kBackKey);
  EXPECT_EQ(button().backs, 1);
}

TEST_F(HostTest, DeskPressesAndClicksGoThroughTheLetterbox) {
  Host& host = h.host();
  // A window twice the design's width: bars of 320 on each side, one device pixel a unit.
  host.fit(1280 + 640, 1136, 1);
  const Letterbox& b = host.letterbox();
  EXPECT_DOUBLE_EQ(b.offsetX, 640);
  host.pointerDown(b.toSurfaceX(500), b.toSurfaceY(100));
  host.frame();
  EXPECT_EQ(button().presses, 1);
  host.pointerUp();
  host.frame();
  // A click on the bar is off the screen.
  host.pointerDown(10, 100);
  host.frame();
  host.pointerUp();
  EXPECT_EQ(button().presses, 1);
  // Desk keys are ignored while the card shows.
  showCard();
  EXPECT_TRUE(host.deskKey("Return", false, false));
  EXPECT_FALSE(host.input().busy());
  EXPECT_FALSE(host.deskKey("F5", false, false));
  EXPECT_EQ(host.pictureSize(), (Size{HouseAds::kCardWidth, HouseAds::kCardHeight}));
}

TEST_F(HostTest, HeldLogicRunsNoFrameAndMakesNothingUp) {
  Host& host = h.host();
  bool pending = true;
  int observed = 0;
  host.holdLogic = [&] { return pending; };
  host.addAfterFrame([&](Host&) { ++observed; });
  const auto frame = h.game().frameCount();
  double t = 0;
  for (int i = 0; i < 30; ++i, t += 1.0 / 60) host.advance(t);
  EXPECT_EQ(h.game().frameCount(), frame);
  EXPECT_EQ(observed, 0);
  pending = false;
  // The held half second is not made up: one frame now, then 30 a second.
  EXPECT_EQ(host.advance(t), 1);
  for (int i = 0; i < 60; ++i) host.advance(t += 1.0 / 60);
  EXPECT_NEAR(static_cast<double>(h.game().frameCount() - frame), 31, 1);
  EXPECT_EQ(static_cast<std::uint64_t>(observed), h.game().frameCount() - frame);
}

TEST_F(HostTest, AnObserverSeesEveryFrameAndItsOverlayIsKeptApart) {
  Host& host = h.host();
  std::uint64_t seen = 0;
  host.addAfterFrame([&](Host& hh) {
    seen = hh.game().frameCount();
    hh.overlay().items.clear();
    hh.overlay().text("Chargement…", "fontacc", 320, 568, {255, 255, 255, 255}, Align::Center,
                      VAlign::Middle);
  });
  h.frames(3);
  EXPECT_EQ(seen, h.game().frameCount());
  ASSERT_EQ(host.overlay().items.size(), 1u);
  for (const DrawItem& d : host.gameList().items) EXPECT_NE(d.text, "Chargement…");
}

}  // namespace
}  // namespace tivlo
