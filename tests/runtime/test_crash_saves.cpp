// A game killed at any moment of a save leaves each saved file whole: either what it held
// before the save or what the save wrote, never a mix or a cut.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "runtime/highscores.h"
#include "runtime/ini_disk.h"
#include "runtime/kvfiles.h"
#include "storage_helpers.h"

namespace tivlo {
namespace {

using testing::readRaw;
using testing::TempDir;

// Two recognisable contents, large enough for a save to take a while.
std::string content(int which) { return std::string(std::size_t{64} * 1024, which ? 'B' : 'A'); }

void saveContent(KeyValueFiles& files, int which) {
  files.open("crash.ini");
  files.writeText("s", "which", which ? "B" : "A");
  files.writeText("s", "body", content(which));
  files.writeText("s", "end", which ? "B" : "A");
  files.close();
}

// The high-score store after n entries, entry k being scored k: the ten best, highest first.
std::string scoreName(std::int64_t k) { return "Tivlo=" + std::to_string(k) + "\n[x]"; }

[[noreturn]] void runSaver(const std::filesystem::path& dir, int ready) {
  auto files = makeDiskKeyValueFiles(dir, dir);
  auto scores = makeDiskHighScores(dir);
  std::int64_t next = scores->entries().empty() ? 0 : scores->entries().front().score + 1;
  // Every save changes the file: start from the content that is not on disk now.
  files->open("crash.ini");
  const int first = files->readText("s", "which", "A") == "A" ? 1 : 0;
  files->close();
  const char go = 1;
  if (write(ready, &go, 1) != 1) _exit(2);
  for (int i = 0;; ++i) {
    saveContent(*files, (first + i) % 2);
    scores->add(scoreName(next), next);
    ++next;
  }
}

TEST(CrashSaves, KillingTheGameMidSaveLeavesOldOrNewFilesWhole) {
  TempDir dir;
  std::string expected[2];
  std::int64_t roundTime = 0;  // microseconds
  {
    TempDir scratch;
    auto files = makeDiskKeyValueFiles(scratch.path(), scratch.path());
    for (int which : {0, 1}) {
      saveContent(*files, which);
      expected[which] = readRaw(scratch / "crash.ini");
    }
    // How long one round of saves takes in this build, so that the kills below fall anywhere
    // in the first two rounds, whatever the speed of the disk or the sanitizers.
    auto scratchScores = makeDiskHighScores(scratch.path());
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
      saveContent(*files, i % 2);
      scratchScores->add(scoreName(i), i);
    }
    roundTime = std::max<std::int64_t>(100, std::chrono::duration_cast<std::chrono::microseconds>(
                                                std::chrono::steady_clock::now() - started)
                                                    .count() /
                                                4);
    auto seed = makeDiskKeyValueFiles(dir.path(), dir.path());
    saveContent(*seed, 0);
    auto scores = makeDiskHighScores(dir.path());
    for (std::int64_t k = 0; k < 10; ++k) scores->add(scoreName(k), k);
  }

  std::mt19937 rng(1234);
  std::int64_t lastTop = 9;
  int sawA = 0, sawB = 0;
  for (int round = 0; round < 200; ++round) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipefd[0]);
      runSaver(dir.path(), pipefd[1]);
    }
    close(pipefd[1]);
    char go = 0;
    ASSERT_EQ(read(pipefd[0], &go, 1), 1);
    close(pipefd[0]);
    std::this_thread::sleep_for(
        std::chrono::microseconds(rng() % static_cast<std::uint64_t>(2 * roundTime)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself in round " << round;

    const std::string raw = readRaw(dir / "crash.ini");
    ASSERT_TRUE(raw == expected[0] || raw == expected[1])
        << "round " << round << ": torn file of " << raw.size() << " bytes";
    (raw == expected[0] ? sawA : sawB)++;

    // The table must be exactly the one after some number of entries, never fewer than the
    // last round saw.
    const auto table = makeDiskHighScores(dir.path())->entries();
    ASSERT_EQ(table.size(), kHighScoreKeep) << "round " << round;
    const std::int64_t top = table.front().score;
    ASSERT_GE(top, lastTop) << "round " << round << ": a finished save was lost";
    for (std::size_t i = 0; i < table.size(); ++i) {
      const std::int64_t k = top - static_cast<std::int64_t>(i);
      ASSERT_EQ(table[i].score, k) << "round " << round;
      ASSERT_EQ(table[i].name, scoreName(k)) << "round " << round;
    }
    lastTop = top;
  }
  // The kills landed at varied moments: both contents were seen and the table moved on.
  EXPECT_GT(sawA, 0);
  EXPECT_GT(sawB, 0);
  EXPECT_GT(lastTop, 9);
}

}  // namespace
}  // namespace tivlo

namespace tivlo {
namespace {

// A kill in the middle of a save leaves ".NAME.PID-N.tmp" beside the file; the first open of
// the file in the next run clears those of processes gone (or older than a minute). Only the
// temporaries of the game's own files, named exactly as the game writes them, ever go: a save
// area shared with other programs (--save ~/Documents) keeps every file of theirs, their own
// recovery files of the same shape included, and a save under way in another running copy of
// the game.
TEST(CrashSaves, OnlyTheGamesOwnLeftoverTemporariesAreSwept) {
  TempDir save;
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  const std::string gone = std::to_string(dead), alive = std::to_string(getpid());
  auto put = [&](const std::string& name, int ageSeconds = 0) {
    testing::writeRaw(save / name, "half a save");
    if (ageSeconds) {
      const auto when =
          std::filesystem::file_time_type::clock::now() - std::chrono::seconds(ageSeconds);
      std::filesystem::last_write_time(save / name, when);
    }
  };
  struct Case {
    std::string name;
    int ageSeconds;
    bool swept;
  } cases[] = {
      // The game's own files, killed mid-save.
      {".chap.ini." + gone + "-0.tmp", 0, true},  // its process is gone
      {".bonus.ini." + gone + "-17.tmp", 0, true},
      {".letre.ini." + alive + "-2.tmp", 120, true},  // running, but a save takes no minute
      {".scores.ini." + gone + "-1.tmp", 0, true},
      {".reglages.cfg." + gone + "-3.tmp", 0, true},
      {".chap.ini.9999999999-1.tmp", 0, true},        // past any process number
      {".scores.ini." + alive + "-3.tmp", 0, false},  // a save under way in a running game
      {".bonus.ini." + alive + "-4.tmp", 30, false},
      // Other programs' files, however old and whoever wrote them.
      {".mydoc.txt.4000000-1.tmp", 120, false},
      {".x.4000000-1.tmp", 120, false},
      {".foo.ini.4000000-1.tmp", 120, false},
      {".CHAP.INI.4000000-1.tmp", 120, false},
      {".Chap.ini." + gone + "-0.tmp", 120, false},
      {".chap.ini.bak." + gone + "-0.tmp", 120, false},
      {".old.chap.ini." + gone + "-0.tmp", 120, false},
      {".dicto.ini." + gone + "-0.tmp", 120, false},  // no save of the game
      // Not named as the game names them.
      {".chap.ini.tmp", 120, false},
      {".chap.ini." + gone + ".tmp", 120, false},
      {".chap.ini." + gone + "-x.tmp", 120, false},
      {".chap.ini.-0.tmp", 120, false},
      {".chap.ini." + gone + "-.tmp", 120, false},
      {"..chap.ini." + gone + "-0.tmp", 120, false},
      {"chap.ini." + gone + "-0.tmp", 120, false},
      {".chap.ini." + gone + "-0.tmp.keep", 120, false},
      {".chap.ini." + gone + "-0.TMP", 120, false},
      {"." + gone + "-0.tmp", 120, false},
      {"chap.ini.large-1", 120, false},
      {"notes.txt", 120, false},
  };
  for (const Case& c : cases) put(c.name, c.ageSeconds);
  std::filesystem::create_directory(save / (".letre.ini." + gone + "-5.tmp"));  // a folder
  std::filesystem::create_symlink(save / "notes.txt", save / (".bonus.ini." + gone + "-6.tmp"));

  auto files = makeDiskKeyValueFiles(save.path(), save.path());
  for (const char* own : {"chap.ini", "bonus.ini", "letre.ini", "scores.ini", "reglages.cfg"}) {
    files->open(own);
    files->close();
  }
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(save / c.name), !c.swept) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(save / (".letre.ini." + gone + "-5.tmp")));
  EXPECT_TRUE(std::filesystem::is_symlink(save / (".bonus.ini." + gone + "-6.tmp")));
  EXPECT_TRUE(std::filesystem::exists(save / "notes.txt"));
}

TEST(CrashSaves, TheTemporaryNameIsReadBackToItsProcess) {
  struct Case {
    const char* name;
    const char* of;
    long pid;
  } cases[] = {{".chap.ini.123-0.tmp", "chap.ini", 123},
               {".a.7-12.tmp", "a", 7},
               {".x.y.z.4242-1.tmp", "x.y.z", 4242},
               {".x.y.z.4242-1.tmp", "y.z", 0},
               {".x.y.z.4242-1.tmp", "z", 0},
               {".chap.ini.123-0.tmp", "CHAP.INI", 0},
               {".chap.ini.123-0.tmp", "", 0},
               {".chap.ini.-0.tmp", "chap.ini", 0},
               {".chap.ini.12-.tmp", "chap.ini", 0},
               {".chap.ini.1-2-3.tmp", "chap.ini", 0},
               {".chap.ini.12345678901-0.tmp", "chap.ini", 0},
               {".12-0.tmp", "chap.ini", 0},
               {".chap.ini.1a-0.tmp", "chap.ini", 0},
               {".chap.ini.12-0.TMP", "chap.ini", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ini::temporaryOwner(c.name, c.of), c.pid) << c.name << " of " << c.of;
}

}  // namespace
}  // namespace tivlo
