// The browser layer's platform-free part: the save-area watch that decides when the saves are
// copied to persistent storage, and the fight's wait for the dictionary and what it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../combat/combat_helpers.h"
#include "effects/effects.h"
#include "platform/web/dictionary_gate.h"
#include "platform/web/save_watch.h"
#include "runtime/highscores.h"
#include "runtime/kvfiles.h"

namespace fs = std::filesystem;
using namespace tivlo;
using namespace tivlo::web;

namespace {

class SaveWatch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tivlo-web-" + std::to_string(::getpid()));
    fs::create_directories(dir / "save");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "dicto.ini") << "[dicto]\n123CHAT=1\n";
    disk = makeDiskKeyValueFiles(dir / "save", dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::unique_ptr<KeyValueFiles> disk;
  SaveFlag flag;
};

TEST_F(SaveWatch, AWriteClosedInTheSaveAreaIsTakenOnce) {
  WatchedFiles files(*disk, flag);
  files.open("bonus.ini");
  files.writeText("bonus", "tri", "Mg==");
  files.close();
  EXPECT_TRUE(fs::exists(dir / "save" / "bonus.ini"));
  EXPECT_TRUE(flag.take());
  EXPECT_FALSE(flag.take());
}

TEST_F(SaveWatch, ReadsAndDictionaryLookupsCopyNothing) {
  WatchedFiles files(*disk, flag);
  files.open("chap.ini");
  EXPECT_EQ(files.readNumber("chap", "x", 5), 5);
  files.close();
  files.open("dicto.ini", Place::Data);
  EXPECT_EQ(files.readNumber("dicto", "123CHAT", 0), 1);
  files.close();
  EXPECT_FALSE(flag.take());
}

// The dictionary shipped as its image alone, as in the browser: the watch hands the image on,
// so that the word finders search it instead of listing its words.
TEST_F(SaveWatch, TheDictionarysImageIsHandedOn) {
  fs::remove(dir / "data" / "dicto.ini");
  fs::copy_file(builtAssetsDir() / "dicto.img", dir / "data" / "dicto.img");
  WatchedFiles files(*disk, flag);
  files.open("dicto.ini", Place::Data);
  EXPECT_TRUE(files.image());
  EXPECT_EQ(files.readText("dicto", "123CHAT", "false"), "1");
  files.close();
  EXPECT_FALSE(files.image());
}

TEST_F(SaveWatch, OpeningAnotherFileSettlesTheWrittenOne) {
  WatchedFiles files(*disk, flag);
  files.open("chap.ini");
  files.deleteSection("chap");
  files.open("bonus.ini");  // closes chap.ini, which was written to
  EXPECT_TRUE(flag.take());
  files.close();
  EXPECT_FALSE(flag.take());
}

TEST_F(SaveWatch, AHighScoreIsASave) {
  auto inner = makeDiskHighScores(dir / "save");
  WatchedScores scores(*inner, flag);
  EXPECT_FALSE(flag.take());
  scores.add("Chapitre 01", 120);
  EXPECT_TRUE(flag.take());
  ASSERT_EQ(scores.entries().size(), 1u);
}

// The gate holds the fight's pressed frames until the dictionary is in and says so through the
// effects layer, says it is missing once the page gives up, and a tap on that message is a new
// try (the browser tests play the held taps after it: tests/web/dictionary_missing.test.mjs).
TEST(DictionaryGate, TheHeldFightSaysWhy) {
  HarnessOptions o = combattest::combatOptions();
  o.effects = true;
  combattest::CombatHarness h(1, o);
  DictionaryGate gate;
  auto notices = [&] {
    std::vector<std::string> out;
    for (const auto& e : h.effects()->effects())
      if (e.kind == effects::kNotice) out.push_back(e.text);
    return out;
  };
  EXPECT_FALSE(gate.holds(h.game(), false)) << "a frame with the pointer up checks no word";
  ASSERT_TRUE(gate.holds(h.game(), true));
  EXPECT_STREQ(gate.notice(false), "");
  h.host().notice(gate.notice(true));
  EXPECT_EQ(notices(), std::vector<std::string>{DictionaryGate::kLoading});
  // Drawn at once, in the sky, in the messages' font (30 design units: 16.9 CSS px on the
  // narrowest phone of the browser tests); the hints give way to it.
  bool drawn = false;
  for (const DrawItem& d : h.host().overlay().items) {
    EXPECT_NE(d.text, effects::kHintSpell);
    if (d.text == DictionaryGate::kLoading) drawn = d.font == effects::kFontMessage;
  }
  EXPECT_TRUE(drawn);

  gate.miss();
  h.host().notice(gate.notice(true));
  EXPECT_EQ(notices(), std::vector<std::string>{DictionaryGate::kMissing});
  std::vector<std::string> lines;
  for (const DrawItem& d : h.host().overlay().items)
    if (d.type == DrawItem::Type::Text && d.y < h.game().sy(300)) lines.push_back(d.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Score : 0", "Dictionnaire indisponible :",
                                             "v\xC3\xA9rifiez la connexion, puis",
                                             "touchez pour r\xC3\xA9"
                                             "essayer"}));
  gate.retry();
  EXPECT_FALSE(gate.missing());
  EXPECT_STREQ(gate.notice(true), DictionaryGate::kLoading);

  gate.open();
  EXPECT_FALSE(gate.holds(h.game(), true));
  h.host().notice(gate.notice(false));
  EXPECT_TRUE(notices().empty());
  gate.miss();
  EXPECT_FALSE(gate.missing()) << "once in, never missing";
  // Frames run on as before.
  h.frames(3);
  EXPECT_TRUE(notices().empty());
}

}  // namespace
