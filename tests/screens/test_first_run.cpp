// The example script of a first run, played from launch with the game's own dictionary: the
// story, the welcome screen, chapter 1 cleared, chapter 2 entered with "oui", left through the
// quit prompt, and found open on the chapter screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/game.h"
#include "sim/harness.h"
#include "sim/script.h"
#include "state/names.h"

namespace tivlo {
namespace {

struct Seen {
  std::string screen;
  int chap = 0;
  std::string nomchap;
  long long monscore = 0;
  bool lock2 = false, lock3 = false;  // shown, when on screen
};

TEST(FirstRun, FromLaunchToChapterTwoOpen) {
  const auto path = sourceAssetsDir().parent_path() / "examples" / "screens" / "first_run.sim";
  std::ifstream in(path);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::stringstream text;
  text << in.rdbuf();

  for (std::uint64_t seed : {7u, 8u, 9u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Harness h(HarnessOptions{.dataDir = sourceAssetsDir(), .seed = seed});
    std::vector<Seen> seen;
    std::ostringstream out;
    auto result = runScript(h, parseScript(text.str()), out, [&](Harness& hh) {
      Seen s{hh.game().screenName(), hh.state().chap, hh.state().nomchap, hh.state().monscore};
      if (Entity* l = hh.tryEntity("lock2")) s.lock2 = l->visible;
      if (Entity* l = hh.tryEntity("lock3")) s.lock3 = l->visible;
      seen.push_back(s);
    });
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(seen.size(), 4u);

    // The first visit to the chapter screen: only chapter 1 open.
    EXPECT_EQ(seen[0].screen, "roomchapritre");
    EXPECT_TRUE(seen[0].lock2);
    EXPECT_TRUE(seen[0].lock3);

    // Chapter 1 cleared with some score, which is the one entry of the table.
    EXPECT_EQ(seen[1].screen, "roomcontinuer");
    EXPECT_EQ(seen[1].chap, 1);
    EXPECT_GT(seen[1].monscore, 0);
    const auto table = h.game().scores().entries();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "Tivlo");
    EXPECT_EQ(table[0].score, seen[1].monscore);

    // "oui" opens chapter 2 at once, with a fresh score.
    EXPECT_EQ(seen[2].screen, "roomcombat");
    EXPECT_EQ(seen[2].chap, 2);
    EXPECT_EQ(seen[2].nomchap, "Chapitre 02");
    EXPECT_EQ(seen[2].monscore, 0);

    // Out through the quit prompt and back to the chapter screen: chapter 2 open, 3 locked.
    EXPECT_EQ(seen[3].screen, "roomchapritre");
    EXPECT_EQ(seen[3].chap, 1);
    EXPECT_FALSE(seen[3].lock2);
    EXPECT_TRUE(seen[3].lock3);
    EXPECT_FALSE(h.game().quitRequested());
    EXPECT_TRUE(h.quit.asks.empty());
  }
}

}  // namespace
}  // namespace tivlo
