// The game's registry: a game made without ports runs on do-nothing services, a kind or a
// screen name is taken once, and the game-wide record is only handed out as the type it is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/setup.h"
#include "runtime/game.h"
#include "state/game_state.h"

namespace tivlo {
namespace {

// Touches every service when it is created and when it is pressed.
class UsesEveryPort : public Entity {
 public:
  void create(Game& g) override { use(g); }
  void press(Game& g) override { use(g); }
  // Being static with this signature, it can also be handed to addScreen as a plain function, so
  // the same checks serve the entity and the screen.
  static void use(Game& g) {
    KeyValueFiles& f = g.files();
    f.open("any.ini");
    f.writeText("s", "k", "v");
    // The read comes straight after the write, with the file still open, so getting the fallback
    // shows that the write was dropped.
    EXPECT_EQ(f.readText("s", "k", "fallback"), "fallback") << "nothing is kept";
    f.close();
    g.scores().add("Tivlo", 10);
    EXPECT_TRUE(g.scores().entries().empty());
    // Even the do-nothing random source must keep its range: below(6) has to give 0 to 5.
    const int draw = g.random().below(6);
    EXPECT_GE(draw, 0);
    EXPECT_LT(draw, 6);
    g.audio().play("clickbutton", false);
    EXPECT_FALSE(g.audio().isPlaying("clickbutton"));
    g.ads().init("unit");
    g.ads().requestLoad();
    EXPECT_NE(g.ads().status(), "Ready");
    g.ads().show();
    // The callback holds this local by reference, so a dialog that answered after use() returned
    // would write to a dead variable.
    bool answered = false;
    g.quitDialog().ask("?", "oui", "non", [&] { answered = true; });
    EXPECT_FALSE(answered);
    g.display().setView(g.display().windowSize());
  }
};

TEST(Registry, AGameWithoutPortsRunsOnServicesThatDoNothing) {
  Game g(Ports{});
  g.addKind<UsesEveryPort>("user", "user", "img");
  g.images().add("img", {100, 100, 50, 50});
  g.addScreen({"only", 640, 1136, {{"user", 100, 100}}, UsesEveryPort::use});
  g.start("only");
  // The tap is at 100, 100, the point where the screen places its entity, and the back key arrives
  // in the same frame.
  g.frame(Input{true, 100, 100, {kBackKey}});
  g.frame(Input{});
  EXPECT_EQ(g.screenName(), "only");
}

// The whole game with no ports: every screen opens, takes a tap on each of its entities and
// runs on, without a service to reach.
TEST(Registry, TheWholeGameWithoutPortsOpensEveryScreenAndTakesTaps) {
  Game g(Ports{});
  registerGame(g);
  g.start(kFirstScreen);
  for (int i = 0; i < 30; ++i) g.frame(Input{});
  // The names are copied first, so the loop below holds no iterator into the game's screens while
  // frames run.
  std::vector<std::string> names;
  for (const auto& [name, def] : g.screens()) names.push_back(name);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    g.gotoScreen(name);
    g.frame(Input{});
    // Taps may change the entity list, so the points are worked out before the first tap and no
    // Entity pointer is used afterwards. A box from 100 to 150 gives 125; an entity without an
    // extent is skipped.
    std::vector<std::pair<double, double>> centres;
    for (Entity* e : g.entities())
      if (auto box = g.extent(*e))
        centres.emplace_back((box->left + box->right) / 2, (box->top + box->bottom) / 2);
    for (auto [x, y] : centres) {
      g.frame(Input{true, x, y, {}});
      g.frame(Input{});
    }
    for (int i = 0; i < 10; ++i) g.frame(Input{false, 0, 0, {kBackKey}});
  }
}

TEST(Registry, ANameIsTakenOnce) {
  // On a fresh game, first must succeed and again must throw.
  struct Case {
    const char* what;
    std::function<void(Game&)> first, again;
  };
  // Used for both steps, so even an identical definition is refused the second time.
  const auto addBoxKind = [](Game& g) {
    g.addKind(KindDef{"box", "box", [] { return std::make_unique<PlainEntity>(); }, ""});
  };
  const std::vector<Case> cases{
      // clang-format off
      {"kind",
       [](Game& g) { g.addKind<PlainEntity>("box", "box", "img"); },
       [](Game& g) { g.addKind<PlainEntity>("box", "other", "img2"); }},
      {"kind through its definition", addBoxKind, addBoxKind},
      {"screen",
       [](Game& g) { g.addScreen({"hall", 640, 1136, {}, {}}); },
       [](Game& g) { g.addScreen({"hall", 320, 480, {}, {}}); }},
      {"the whole game", [](Game& g) { registerGame(g); }, [](Game& g) { registerGame(g); }},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g(Ports{});
    c.first(g);
    // Counted between the two steps, so a refused call that still added something would show up.
    const auto kinds = g.kinds().size();
    const auto screens = g.screens().size();
    EXPECT_THROW(c.again(g), std::logic_error);
    EXPECT_EQ(g.kinds().size(), kinds);
    EXPECT_EQ(g.screens().size(), screens);
  }
  // The first definition stands.
  Game g(Ports{});
  // Sizes alone would miss an overwritten entry, so the stored values are compared too.
  g.addKind<PlainEntity>("box", "box", "img");
  EXPECT_THROW(g.addKind<PlainEntity>("box", "other", "img2"), std::logic_error);
  EXPECT_EQ(g.kinds().at("box").family, "box");
  EXPECT_EQ(g.kinds().at("box").image, "img");
  g.addScreen({"hall", 640, 1136, {}, {}});
  EXPECT_THROW(g.addScreen({"hall", 320, 480, {}, {}}), std::logic_error);
  EXPECT_EQ(g.screens().at("hall").width, 640);
}

// A record type unrelated to GameState, used to ask for the wrong type.
struct Other {
  int n = 0;
};

TEST(Registry, TheRecordIsHandedOutOnlyAsItsOwnType) {
  Game g(Ports{});
  GameState& s = g.state<GameState>();
  s.chap = 4;
  // The same address means one shared record, so the 4 written through s is seen by gs(g).
  EXPECT_EQ(&g.state<GameState>(), &s);
  EXPECT_EQ(gs(g).chap, 4);
  EXPECT_THROW(g.state<Other>(), std::logic_error);

  // The reverse case: once an Other is installed, asking for GameState throws.
  Game set(Ports{});
  set.setState(std::make_shared<Other>(Other{7}));
  EXPECT_EQ(set.state<Other>().n, 7);
  EXPECT_THROW(gs(set), std::logic_error);
}

}  // namespace
}  // namespace tivlo
