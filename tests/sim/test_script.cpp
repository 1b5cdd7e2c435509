// tivlo-sim scripts on a screen built for the test: parsing, commands, errors and the dump.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "runtime/game.h"
#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "sim/json.h"
#include "sim/script.h"

namespace tivlo {
namespace {

// Counts the frames it was pressed, and reports it in the dump.
class Counter : public Entity {
 public:
  // A button held over several frames adds one for each of them, so the tests read presses as a
  // count of frames, not of taps.
  void press(Game&) override { ++presses; }
  void key(Game&, int code) override { lastKey = code; }
  // The dump keeps the order of these calls, and a test checks that presses comes first.
  void fields(Fields& f) const override {
    f.add("presses", presses);
    f.add("lastKey", lastKey);
  }
  int presses = 0;
  int lastKey = 0;
};

// Two buttons of the same kind stand on one screen, so a script reaches the first as button and
// the second as button#2.
class ScriptTest : public ::testing::Test {
 protected:
  // With registerGame off, the image, the kind and the screen have to be added here before a
  // script can enter testscreen.
  ScriptTest() : h(HarnessOptions{.registerGame = false}) {
    Game& g = h.game();
    g.images().add("img", {100, 100, 50, 50});
    g.addKind<Counter>("button", "button", "img");
    g.addScreen({"testscreen", 640, 1136, {{"button", 100, 100}, {"button", 400, 100}}, {}});
  }
  ScriptResult run(const std::string& text) { return runScript(h, parseScript(text), out); }
  Harness h;
  std::ostringstream out;
};

// The script also carries a remark, a carriage return and a blank line, which the reader has to
// pass over without an error.
TEST_F(ScriptTest, TapsHoldsAndDumps) {
  auto r =
      run("# a comment\n"
          "screen testscreen\r\n"
          "\n"
          "tap button\n"
          "hold button#2 5\n"
          "set chap 7\n"
          "set mot CHAT\n"
          "key back\n"
          "dump\n");
  ASSERT_TRUE(r.ok) << r.error;
  const std::string json = out.str();
  const Json d = Json::parse(json);
  EXPECT_EQ(d["screen"], "testscreen") << json;
  // The tap runs 1 frame, the hold 5 and the key 1, which makes 7; the screen and set commands run
  // none.
  EXPECT_EQ(d["frame"], 7) << json;
  EXPECT_EQ(d["state"]["chap"], 7);
  EXPECT_EQ(d["state"]["mot"], "CHAT");
  EXPECT_EQ(d["state"]["tabmot"], Json::array());
  ASSERT_EQ(d["entities"].size(), 2u) << json;
  // The back key reaches both buttons as code 8, while the presses stay apart: 1 from the tap, 5
  // from the hold.
  EXPECT_EQ(d["entities"][0]["fields"], Json::parse(R"({"presses":1,"lastKey":8})")) << json;
  EXPECT_EQ(d["entities"][1]["fields"], Json::parse(R"({"presses":5,"lastKey":8})")) << json;
  // The fields in the order the entity gives them.
  EXPECT_EQ(d["entities"][0]["fields"].begin().key(), "presses");
  EXPECT_EQ(json.back(), '\n');
  EXPECT_EQ(json.find('\n'), json.size() - 1);  // one line
}

// The press follows the pointer without a new down: 2 frames over the first button, 3 over the
// second, and the 4 frames after up add nothing.
TEST_F(ScriptTest, PointerByHandSlidesAcrossEntities) {
  auto r = run("screen testscreen\ndown 100 100\nframes 2\nmove 400 100\nframes 3\nup\nframes 4\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto* a = dynamic_cast<Counter*>(h.tryEntity("button"));
  auto* b = dynamic_cast<Counter*>(h.tryEntity("button#2"));
  EXPECT_EQ(a->presses, 2);
  EXPECT_EQ(b->presses, 3);
}

// Script lines count from one, and mistakes of form, such as a missing argument, come back in the
// result just like those met while playing.
TEST_F(ScriptTest, ErrorsNameTheLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"screen nowhere\n", "line 1: no screen nowhere"},
      {"screen testscreen\ntap ghost\n", "line 2: no entity ghost"},
      {"frames lots\n", "line 1: bad frame count"},
      {"frames -3\n", "line 1: bad frame count"},
      {"set colour blue\n", "line 1: cannot set colour"},
      {"set chap many\n", "line 1: cannot set chap"},
      {"down 1 nan\n", "line 1: bad position"},
      {"key escape\n", "line 1: bad key escape"},
      {"jump\n", "line 1: unknown command: jump"},
      {"tap\n", "line 1: tap takes NAME"},
      {"hold button\n", "line 1: hold takes NAME FRAMES"},
      {"up now\n", "line 1: up takes nothing"},
      {"wait-ready 5 6\n", "line 1: wait-ready takes [MAX]"},
  };
  for (auto c : cases) {
    // A new harness for each case keeps a screen entered by one script from being there for the
    // next.
    Harness fresh(HarnessOptions{.registerGame = false});
    fresh.game().images().add("img", {100, 100, 50, 50});
    fresh.game().addKind<Counter>("button", "button", "img");
    fresh.game().addScreen({"testscreen", 640, 1136, {{"button", 100, 100}}, {}});
    std::ostringstream sink;
    auto r = runScript(fresh, parseScript(c.script), sink);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_EQ(r.error, c.error) << c.script;
  }
}

TEST_F(ScriptTest, DumpQuotesTextSafely) {
  // The script takes the quote and the backslash as they are; the dump must escape both, and
  // parsing it must give the same text back.
  auto r = run("screen testscreen\nset mot a\"b\\c\ndump\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NE(out.str().find(R"("mot":"a\"b\\c")"), std::string::npos) << out.str();
  EXPECT_EQ(Json::parse(out.str())["state"]["mot"], "a\"b\\c");
}

}  // namespace
}  // namespace tivlo

namespace tivlo {
namespace {

// The fuzzers play scripts with the saved files in memory: the game must play exactly as it
// does over the disk.
TEST(ScriptInMemory, PlaysAsOverTheDisk) {
  std::ifstream in(sourceAssetsDir().parent_path() / "examples" / "combat" / "fight-chapter-1.sim");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  // The newline before dump puts the command on its own line even if the example does not end with
  // one.
  const auto lines = parseScript(text.str() + "\ndump\n");
  std::string dumps[2];
  std::map<std::string, std::string> saved[2];
  // The flag doubles as the index of the results: 0 for the disk, 1 for memory.
  for (bool memory : {false, true}) {
    HarnessOptions o;
    o.dataDir = sourceAssetsDir();
    o.inMemory = memory;
    Harness h(o);
    std::ostringstream out;
    const auto r = runScript(h, lines, out);
    ASSERT_TRUE(r.ok) << r.error;
    // Without a word played, the two runs could agree while proving little.
    EXPECT_GT(h.state().nbrmottrouver, 0) << "the script plays words";
    // Each dump without its files (the dump lists the disk's), then the files themselves.
    std::istringstream json(out.str());
    // A line without a files key is kept whole, since rfind then gives npos.
    for (std::string line; std::getline(json, line);)
      dumps[memory] += line.substr(0, line.rfind("\"files\":")) + "\n";
    for (const char* name : {"chap.ini", "bonus.ini", "letre.ini"}) {
      if (memory) {
        auto& files = dynamic_cast<MemoryKeyValueFiles&>(h.files());
        // A file never saved reads as (none) on both sides, so one missing from a single run shows
        // up as a difference.
        saved[1][name] = files.bytes(name, Place::Save).value_or("(none)");
      } else {
        // Binary mode keeps the bytes exact. An empty file gives an empty text, not (none),
        // because only a failed open leaves f false.
        std::ifstream f(h.saveDir() / name, std::ios::binary);
        std::stringstream bytes;
        bytes << f.rdbuf();
        saved[0][name] = f ? bytes.str() : "(none)";
      }
    }
  }
  // Comparing inside EXPECT_TRUE keeps a failure to a short message instead of printing both
  // dumps.
  EXPECT_TRUE(dumps[0] == dumps[1]) << "the dumps differ";
  EXPECT_EQ(saved[0], saved[1]);
  // Two runs that saved nothing would also compare equal, so at least this file must exist.
  EXPECT_NE(saved[1]["bonus.ini"], "(none)");
}

}  // namespace
}  // namespace tivlo
