// The browser layer's platform-free part: the save-area watch that decides when the saves are
// copied to persistent storage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
