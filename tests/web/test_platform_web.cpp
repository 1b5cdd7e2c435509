// The browser layer's platform-free parts: the save-area watch that decides when the saves are
// copied to persistent storage, the letterbox that maps touches to screen units, and the
// fixed-rate frame pacing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/web/frame_pacer.h"
#include "platform/web/letterbox.h"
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

TEST(LetterboxTest, APortraitPhoneGetsBarsAboveAndBelow) {
  // 390 x 844 CSS pixels at 3 device pixels each, the 640 x 1136 screen inside.
  const Letterbox b = Letterbox::fit(390, 844, 640, 1136, 3);
  EXPECT_DOUBLE_EQ(b.scale, 390.0 / 640);
  EXPECT_DOUBLE_EQ(b.offsetX, 0);
  EXPECT_NEAR(b.offsetY, (844 - 1136 * 390.0 / 640) / 2, 1.0 / 3);
  EXPECT_NEAR(b.toScreenX(195), 320, 1e-9);
  EXPECT_NEAR(b.toScreenY(b.toSurfaceY(700)), 700, 1e-9);
  EXPECT_DOUBLE_EQ(b.pixelScale(), 3 * 390.0 / 640);
}

TEST(LetterboxTest, ALandscapeWindowGetsBarsOnTheSides) {
  const Letterbox b = Letterbox::fit(1280, 720, 640, 1136, 1);
  EXPECT_DOUBLE_EQ(b.scale, 720.0 / 1136);
  EXPECT_DOUBLE_EQ(b.offsetY, 0);
  EXPECT_GT(b.offsetX, 0);
  EXPECT_LT(b.toScreenX(b.offsetX - 1), 0);  // a touch on a bar is off the screen
  EXPECT_NEAR(b.toScreenX(640), 320, 1);
}

TEST(FramePacerTest, ThirtyFramesASecondWhateverThePaintRate) {
  FramePacer p;
  int frames = p.due(1000);
  for (int i = 1; i <= 120; ++i) frames += p.due(1000 + i * 1000.0 / 120);  // one second at 120 Hz
  EXPECT_EQ(frames, 31);  // the first paint runs one at once, then 30 in the second
  FramePacer q;
  frames = q.due(0);
  for (int i = 1; i <= 60; ++i) frames += q.due(i * 1000.0 / 60);
  EXPECT_EQ(frames, 31);
}

TEST(FramePacerTest, AStallRunsABurstAndDropsTheRest) {
  FramePacer p;
  p.due(0);
  EXPECT_EQ(p.due(10000), FramePacer::kMaxBurst);
  EXPECT_EQ(p.due(10000 + 1000.0 / 60), 0);
}

}  // namespace
