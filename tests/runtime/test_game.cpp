// The frame loop: phase order, held and sliding presses, the new-press flag, contacts,
// spawning and removing during a phase, screen changes and screen units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/game.h"
#include "sim/harness.h"

namespace tivlo {
namespace {

// Logs every handler call as "name:event".
struct Log {
  std::vector<std::string> calls;
  void add(const Entity& e, const std::string& what) { calls.push_back(e.name() + ":" + what); }
  std::size_t countOf(const std::string& s) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), s));
  }
};

Log& logOf(Game& g) { return g.state<Log>(); }

class Probe : public Entity {
 public:
  void create(Game& g) override { logOf(g).add(*this, "create"); }
  void step(Game& g) override { logOf(g).add(*this, "step"); }
  void press(Game& g) override { logOf(g).add(*this, g.newPress() ? "press-new" : "press"); }
  void key(Game& g, int code) override { logOf(g).add(*this, "key" + std::to_string(code)); }
  void contact(Game& g, Entity& other) override {
    logOf(g).add(*this, "contact-" + other.name());
    if (runAway) x += 1000;  // the other side must still see this contact
  }
  void overlay(Game& g, DrawList&) override { logOf(g).add(*this, "overlay"); }
  void destroy(Game& g) override { logOf(g).add(*this, "destroy"); }
  bool takesContacts() const override { return true; }
  bool runAway = false;
};

class Runner : public Probe {
 public:
  Runner() { runAway = true; }
};

// Spawns a probe in its step and removes the other probe.
class Spawner : public Entity {
 public:
  void step(Game& g) override {
    if (done) return;
    done = true;
    g.spawn("b", 500, 500);
    if (Entity* a = g.find("a")) g.remove(*a);
  }
  bool done = false;
};

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() : h(HarnessOptions{.registerGame = false}) {
    Game& g = h.game();
    g.images().add("img", {100, 100, 50, 50});
    g.addKind<Probe>("a", "probe", "img");
    g.addKind<Probe>("b", "probe", "img");
    g.addKind<Runner>("runner", "probe", "img");
    g.addKind<Spawner>("spawner", "spawner");
    g.addKind<Probe>("c", "probe", "img");
    g.addScreen({"two", 640, 1136, {{"a", 100, 100}, {"b", 400, 100}}, [](Game& gg) {
                   logOf(gg).calls.push_back("entry");
                 }});
    g.addScreen({"other", 640, 1136, {{"c", 100, 100}}, {}});
  }
  Log& log() { return logOf(h.game()); }
  Harness h;
};

TEST_F(FrameTest, CreateHandlersRunInOrderThenEntryCode) {
  h.enter("two");
  EXPECT_EQ(log().calls, (std::vector<std::string>{"a:create", "b:create", "entry"}));
}

TEST_F(FrameTest, PhasesRunKeyPressStepContactOverlay) {
  Game& g = h.game();
  g.addScreen({"touching", 640, 1136, {{"a", 100, 100}, {"b", 150, 100}}, {}});
  h.enter("touching");
  log().calls.clear();
  h.keyDown(kBackKey);
  h.down(100, 100);
  h.frames(1);
  EXPECT_EQ(log().calls, (std::vector<std::string>{"a:key8", "b:key8", "a:press-new", "b:press-new",
                                                   "a:step", "b:step", "a:contact-b", "b:contact-a",
                                                   "a:overlay", "b:overlay"}));
  // The draw phase sits between contacts and overlays: both images are in the list.
  ASSERT_EQ(g.drawList().items.size(), 2u);
  EXPECT_EQ(g.drawList().items[0].image, "img");
}

TEST_F(FrameTest, HeldPressRepeatsAndOnlyTheFirstFrameIsNew) {
  h.enter("two");
  log().calls.clear();
  h.down(100, 100);
  h.frames(3);
  EXPECT_EQ(log().countOf("a:press-new"), 1u);
  EXPECT_EQ(log().countOf("a:press"), 2u);
  EXPECT_EQ(log().countOf("b:press-new") + log().countOf("b:press"), 0u);
  EXPECT_TRUE(h.game().pointerDown());
  EXPECT_FALSE(h.game().newPress());
}

TEST_F(FrameTest, SlidingAHeldPointerOntoAnEntityPressesIt) {
  h.enter("two");
  log().calls.clear();
  h.down(100, 100);
  h.frames(1);
  h.move(400, 100);
  h.frames(1);
  EXPECT_EQ(log().calls[0], "a:press-new");
  EXPECT_EQ(log().countOf("b:press"), 1u);  // reached by sliding: a press, not a new one
  EXPECT_EQ(log().countOf("a:press"), 0u);
}

TEST_F(FrameTest, KeyHandlersRunEveryHeldFrameAndWentDownOnlyOnce) {
  h.enter("two");
  log().calls.clear();
  h.keyDown(kBackKey);
  h.frames(1);
  EXPECT_TRUE(h.game().keyWentDown(kBackKey));
  h.frames(2);
  EXPECT_FALSE(h.game().keyWentDown(kBackKey));
  EXPECT_TRUE(h.game().keyHeld(kBackKey));
  EXPECT_EQ(log().countOf("a:key8"), 3u);
}

TEST_F(FrameTest, BothSidesOfAContactRunEvenWhenTheFirstMovesAway) {
  Game& g = h.game();
  g.addScreen({"chase", 640, 1136, {{"runner", 100, 100}, {"b", 150, 100}}, {}});
  h.enter("chase");
  log().calls.clear();
  h.frames(1);
  EXPECT_EQ(log().countOf("runner:contact-b"), 1u);
  EXPECT_EQ(log().countOf("b:contact-runner"), 1u);
  h.frames(1);  // now apart: no contact
  EXPECT_EQ(log().countOf("runner:contact-b"), 1u);
}

TEST_F(FrameTest, ContactFoundAgainEveryFrameWhileOverlapping) {
  Game& g = h.game();
  g.addScreen({"touching", 640, 1136, {{"a", 100, 100}, {"b", 150, 100}}, {}});
  h.enter("touching");
  h.frames(4);
  EXPECT_EQ(log().countOf("a:contact-b"), 4u);
  EXPECT_EQ(log().countOf("b:contact-a"), 4u);
}

TEST_F(FrameTest, SpawnAndRemoveDuringAPhaseAreSafe) {
  Game& g = h.game();
  g.addScreen({"spawning", 640, 1136, {{"spawner", 0, 0}, {"a", 100, 100}}, {}});
  h.enter("spawning");
  log().calls.clear();
  h.frames(1);
  // a was removed before its step: its destroy ran and no further handler.
  EXPECT_EQ(log().countOf("a:destroy"), 1u);
  EXPECT_EQ(log().countOf("a:step"), 0u);
  EXPECT_EQ(log().countOf("a:overlay"), 0u);
  // b was created at once and joins the next phases.
  EXPECT_EQ(log().countOf("b:create"), 1u);
  EXPECT_EQ(g.count("a"), 0);
  EXPECT_EQ(g.count("b"), 1);
}

TEST_F(FrameTest, ReplaceKeepsPositionAndRunsOldDestroyThenNewCreate) {
  Game& g = h.game();
  h.enter("two");
  Entity& a = h.entity("a");
  a.x = 123;
  a.y = 45;
  log().calls.clear();
  Entity& c = g.replace(a, "c");
  EXPECT_EQ(log().calls, (std::vector<std::string>{"a:destroy", "c:create"}));
  EXPECT_EQ(c.x, 123);
  EXPECT_EQ(c.y, 45);
  EXPECT_EQ(g.entities().front(), &c);  // it takes the old one's place in the list
  EXPECT_EQ(g.count("a"), 0);
}

TEST_F(FrameTest, ScreenChangeTakesEffectAtTheEndOfTheFrameAndTheFirstRequestHolds) {
  struct Leaver : Entity {
    void step(Game& g) override {
      g.gotoScreen("other");
      g.gotoScreen("two");  // a second request in the same frame is ignored
      logOf(g).calls.push_back("asked");
    }
    void overlay(Game& g, DrawList&) override { logOf(g).calls.push_back("leaver-overlay"); }
  };
  Game& g = h.game();
  g.addKind<Leaver>("leaver", "leaver");
  g.addScreen({"leaving", 640, 1136, {{"leaver", 0, 0}}, {}});
  h.enter("leaving");
  log().calls.clear();
  h.frames(1);
  EXPECT_EQ(log().calls, (std::vector<std::string>{"asked", "leaver-overlay", "c:create"}));
  EXPECT_EQ(g.screenName(), "other");
}

TEST_F(FrameTest, ScreenUnitsScaleDesignUnitsPerAxis) {
  Game& g = h.game();
  g.setOverlaySize(Size{320, 2272});
  h.enter("two");
  EXPECT_DOUBLE_EQ(g.sx(100), 50);
  EXPECT_DOUBLE_EQ(g.sy(100), 200);
  EXPECT_DOUBLE_EQ(h.entity("b").x, 200);  // placed at 400 design units
  EXPECT_DOUBLE_EQ(g.middleX(), 160);
  auto box = g.extent(h.entity("a"));
  ASSERT_TRUE(box);
  EXPECT_DOUBLE_EQ(box->right - box->left, 50);
  EXPECT_DOUBLE_EQ(box->bottom - box->top, 200);
}

TEST_F(FrameTest, HiddenEntitiesStillRunHandlersButAreNotDrawn) {
  Game& g = h.game();
  h.enter("two");
  h.entity("a").visible = false;
  log().calls.clear();
  h.down(100, 100);
  h.frames(1);
  EXPECT_EQ(log().countOf("a:press-new"), 1u);
  EXPECT_EQ(log().countOf("a:step"), 1u);
  ASSERT_EQ(g.drawList().items.size(), 1u);
  EXPECT_EQ(g.drawList().items[0].x, 400);
}

TEST_F(FrameTest, RotationReadsBackExactlyAndTurnsTheExtent) {
  Game& g = h.game();
  g.images().add("long", {100, 20, 0, 10});
  h.enter("two");
  Entity& a = h.entity("a");
  a.image = "long";
  a.rotation = -75;
  EXPECT_EQ(a.rotation, -75);
  auto box = g.extent(a);
  ASSERT_TRUE(box);
  // Turned 75 degrees clockwise, the bar now hangs mostly downward from its origin.
  EXPECT_GT(box->bottom - box->top, 90);
  EXPECT_LT(box->right - box->left, 50);
}

}  // namespace
}  // namespace tivlo

namespace tivlo {
namespace {

// Guards against a finger held on a button that changes the screen pressing whatever the new
// screen puts under it.
TEST_F(FrameTest, APressHeldAcrossAScreenChangePressesNothingUntilLetGo) {
  struct Door : Entity {
    void press(Game& g) override { g.gotoScreen("other"); }
  };
  Game& g = h.game();
  g.addKind<Door>("door", "door", "img");
  g.addScreen({"hall", 640, 1136, {{"door", 100, 100}}, {}});
  h.enter("hall");
  h.down(100, 100);
  h.frames(1);
  ASSERT_EQ(g.screenName(), "other");
  log().calls.clear();
  h.frames(5);  // still held over c, which stands where the door stood
  EXPECT_EQ(log().countOf("c:press") + log().countOf("c:press-new"), 0u);
  h.up();
  h.frames(1);
  h.down(100, 100);
  h.frames(1);
  EXPECT_EQ(log().countOf("c:press-new"), 1u);
}

TEST(Fields, KeepTheirValuesTypedAndInOrder) {
  Fields f;
  f.add("a", 110.0);
  f.add("b", 56.66207);
  f.add("c", "CHAT");
  f.add("d", std::vector<std::string>{"CHAT", "CHIEN"});
  f.add("e", 3);
  ASSERT_EQ(f.items().size(), 5u);
  EXPECT_EQ(f.items()[1].first, "b");
  EXPECT_TRUE(f.items()[0].second.isNumber());
  EXPECT_EQ(f.items()[1].second.number(), 56.66207);
  EXPECT_EQ(f.items()[2].second.text(), "CHAT");
  EXPECT_EQ(f.items()[3].second.list().size(), 2u);
  ASSERT_NE(f.find("e"), nullptr);
  EXPECT_EQ(f.find("e")->number(), 3);
  EXPECT_EQ(f.find("nothing"), nullptr);
  // Read as another type, a value is empty rather than a wrong guess.
  EXPECT_EQ(f.find("c")->number(), 0);
  EXPECT_EQ(f.find("e")->text(), "");
}

}  // namespace
}  // namespace tivlo

namespace tivlo {
namespace {

TEST_F(FrameTest, AnImageTurnsAboutItsPivotWhenItHasOne) {
  Game& g = h.game();
  // A 100 x 100 image standing on its origin at the bottom left corner.
  g.images().add("foot", {100, 100, 0, 100});
  g.images().add("pivoted", {100, 100, 0, 100, true, 50, 50});
  h.enter("two");
  Entity& a = h.entity("a");
  a.rotation = 90;  // a quarter turn counter-clockwise
  a.image = "foot";
  auto aboutFoot = g.extent(a);
  a.image = "pivoted";
  auto aboutMiddle = g.extent(a);
  ASSERT_TRUE(aboutFoot && aboutMiddle);
  // About its foot the square swings left of the origin; about its middle it stays in place.
  EXPECT_NEAR(aboutFoot->left, a.x - 100, 1e-9);
  EXPECT_NEAR(aboutFoot->bottom, a.y, 1e-9);
  EXPECT_NEAR(aboutMiddle->left, a.x, 1e-9);
  EXPECT_NEAR(aboutMiddle->top, a.y - 100, 1e-9);
  h.frames(1);
  const DrawItem& sprite = g.drawList().items.front();
  ASSERT_EQ(sprite.image, "pivoted");
  EXPECT_DOUBLE_EQ(sprite.pivotX, 50);
  EXPECT_DOUBLE_EQ(sprite.pivotY, -50);
}

}  // namespace
}  // namespace tivlo
