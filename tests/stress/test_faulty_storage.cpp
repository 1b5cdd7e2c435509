// A save area that fails under the game: full, read-only, or missing and impossible to create.
// Whatever it does, the game must not crash, must never replace a good saved file by a bad
// one, must go on with the bonuses and chapters the player has, and the first write that
// succeeds afterwards must hold the counts of that moment. Files that other programs wrote
// must read as a person would expect.
//
// Where the test may mount one (as root), the save area is a small tmpfs: filled up for a full
// disk, remounted read-only for a read-only one. Elsewhere a file-size limit stands in for the
// full disk and the directory's permissions for the read-only one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "sim/harness.h"
#include "state/names.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;

enum class Fault { Full, ReadOnly, Missing };

class SaveArea {
 public:
  SaveArea() {
    std::string tmpl = (fs::temp_directory_path() / "tivlo-faulty-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    mounted_ =
        privateMounts() && ::mount("tmpfs", root_.c_str(), "tmpfs", 0, "size=1m,mode=0755") == 0;
    dir_ = root_ / "save";
  }
  ~SaveArea() {
    heal();
    if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  SaveArea(const SaveArea&) = delete;
  SaveArea& operator=(const SaveArea&) = delete;

  const fs::path& dir() const { return dir_; }

  // This test's mounts in a namespace of its own, so that they go with the process however it
  // ends (a test killed half-way leaves no tmpfs behind) and no one else sees them.
  static bool privateMounts() {
    static const bool done = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
  }
  bool tmpfs() const { return mounted_; }
  // Root writes through any permission: a read-only area needs the tmpfs then.
  bool canSimulate(Fault f) const { return f != Fault::ReadOnly || mounted_ || ::geteuid() != 0; }

  void fail(Fault f) {
    fault_ = f;
    failing_ = true;
    switch (f) {
      case Fault::Full:
        if (mounted_) {
          fillUp();
        } else {
          ::signal(SIGXFSZ, SIG_IGN);
          ::getrlimit(RLIMIT_FSIZE, &saved_);
          struct rlimit none = saved_;
          none.rlim_cur = 0;
          ::setrlimit(RLIMIT_FSIZE, &none);
        }
        break;
      case Fault::ReadOnly:
        if (mounted_)
          ::mount(nullptr, root_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=1m");
        else
          fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        break;
      case Fault::Missing: {
        // Gone, and a plain file where it should be, so that it cannot be made again.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        std::ofstream(dir_) << "not a directory";
        break;
      }
    }
  }

  void heal() {
    if (!failing_) return;
    failing_ = false;
    switch (fault_) {
      case Fault::Full:
        if (mounted_)
          fs::remove(root_ / "filler");
        else
          ::setrlimit(RLIMIT_FSIZE, &saved_);
        break;
      case Fault::ReadOnly:
        if (mounted_)
          ::mount(nullptr, root_.c_str(), nullptr, MS_REMOUNT, "size=1m");
        else
          fs::permissions(dir_, fs::perms::owner_all);
        break;
      case Fault::Missing:
        fs::remove(dir_);
        break;
    }
  }

  // Every file of the save area with its bytes (temporary files included).
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir_, ec)) return out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
  }

 private:
  // Writes a filler file until not one more byte fits.
  void fillUp() {
    const int fd = ::open((root_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string chunk(std::size_t{64} * 1024, 'f');
    for (std::size_t size : {chunk.size(), std::size_t{4096}, std::size_t{1}})
      while (::write(fd, chunk.data(), size) > 0) {
      }
    ::close(fd);
  }

  fs::path root_, dir_;
  bool mounted_ = false;
  bool failing_ = false;
  Fault fault_ = Fault::Full;
  struct rlimit saved_ {};
};

HarnessOptions on(const SaveArea& area) {
  HarnessOptions o;
  o.saveDir = area.dir();
  return o;
}

// Chapter c cleared with a score: its closing screen records the score and opens c + 1.
void clearChapter(Harness& h, int c, long long score, bool advertReady) {
  h.state().chap = c;
  h.state().monscore = score;
  h.ads.currentStatus = advertReady ? "Ready" : "None";
  h.enter("roomcontinuer");
  h.frames(3);
}

void enterCombat(Harness& h, int c) {
  h.state().chap = c;
  h.enter("roomcombat");
  h.frames(1);
}

// One new press on the entity, then the pointer up for a frame.
void press(Harness& h, const std::string& name) {
  h.tap(name);
  h.frames(1);
}

// Chapters 2 to 10 as the chapter screen shows them: true for an open one.
std::vector<bool> openChapters(Harness& h) {
  h.enter("roomchapritre");
  h.frames(1);
  std::vector<bool> open;
  for (int c = 2; c <= 10; ++c) open.push_back(!h.entity("lock" + std::to_string(c)).visible);
  return open;
}

std::vector<bool> firstOpen(int upTo) {
  std::vector<bool> open;
  for (int c = 2; c <= 10; ++c) open.push_back(c <= upTo);
  return open;
}

std::vector<long long> scoresOf(Harness& h) {
  std::vector<long long> out;
  for (const auto& e : h.game().scores().entries()) out.push_back(e.score);
  return out;
}

struct FaultCase {
  const char* what;
  Fault fault;
};

class FaultyStorage : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyStorage, TheGameGoesOnAndTheNextGoodWriteHoldsTheCountsOfTheMoment) {
  const FaultCase c = GetParam();
  SaveArea area;
  if (!area.canSimulate(c.fault)) GTEST_SKIP() << "a read-only area needs a tmpfs when root";
  // A missing save area is missing from the start: nothing was ever saved.
  const bool fromLaunch = c.fault == Fault::Missing;
  if (fromLaunch) area.fail(c.fault);

  std::map<std::string, std::string> good;
  {
    Harness h(on(area));
    if (!fromLaunch) {
      // A healthy start: chapter 1 cleared, two boosts and two shuffles saved.
      openChapters(h);
      clearChapter(h, 1, 100, false);
      enterCombat(h, 2);
      good = area.files();
      ASSERT_EQ(good.count(names::kBonusFile), 1u);
      area.fail(c.fault);
    } else {
      openChapters(h);
      clearChapter(h, 1, 100, false);
    }

    // Under the fault: a boost and two shuffles spent, chapter 2 cleared, an advert rewarded.
    enterCombat(h, 2);
    EXPECT_EQ(h.state().boost, 2);
    EXPECT_EQ(h.state().melange, 2);
    press(h, "bonusforce");
    press(h, "bonusmelanger");
    h.frames(90);
    press(h, "bonusmelanger");
    EXPECT_EQ(h.state().boost, 1);
    EXPECT_EQ(h.state().melange, 0);
    clearChapter(h, 2, 200, true);
    EXPECT_EQ(h.state().melange, 1);
    EXPECT_EQ(h.ads.shows, 1);
    // The good files are untouched, and no temporary file is left behind.
    EXPECT_EQ(area.files(), good);

    // The game goes on with what the player has: chapter 3 is open, the counts are current.
    EXPECT_EQ(openChapters(h), firstOpen(3));
    enterCombat(h, 3);
    EXPECT_EQ(h.state().boost, 1);
    EXPECT_EQ(h.state().melange, 1);

    // The disk recovers: the first write that succeeds holds both counts of the moment.
    area.heal();
    press(h, "bonusforce");
    EXPECT_EQ(h.state().boost, 0);
    const std::string bonus = area.files()[names::kBonusFile];
    EXPECT_NE(bonus.find("boost=" + names::encodeCount(0)), std::string::npos) << bonus;
    EXPECT_NE(bonus.find("tri=" + names::encodeCount(1)), std::string::npos) << bonus;
    clearChapter(h, 3, 300, false);
    EXPECT_EQ(scoresOf(h), (std::vector<long long>{300, 200, 100}));
  }

  // A new run on the same save area finds every chapter, count and score.
  Harness again(on(area));
  EXPECT_EQ(openChapters(again), firstOpen(4));
  EXPECT_EQ(scoresOf(again), (std::vector<long long>{300, 200, 100}));
  enterCombat(again, 4);
  EXPECT_EQ(again.state().boost, 0);
  EXPECT_EQ(again.state().melange, 1);
  for (const auto& [name, bytes] : area.files())
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyStorage,
                         ::testing::Values(FaultCase{"full", Fault::Full},
                                           FaultCase{"readonly", Fault::ReadOnly},
                                           FaultCase{"missing", Fault::Missing}),
                         [](const auto& p) { return std::string(p.param.what); });

// --- Files written by other programs --------------------------------------------------------

struct ForeignCase {
  const char* what;
  std::string chap, bonus;  // the two files as the other program left them
  int openUpTo;             // chapters 2 .. openUpTo open, the others locked
  int boost, melange;
};

TEST(ForeignFiles, ReadAsAPersonWouldExpectAndSurviveTheGamesRewrite) {
  const std::vector<ForeignCase> cases = {
      // The exact bytes of Python's configparser: keys in lower case, " = ", blank lines.
      {"configparser", "[chapitre]\nchap2 = unlock\nchap3 = unlock\nchap4 = lock\n\n",
       "[bonus]\nboost = Mw==\ntri = NQ==\n\n", 3, 3, 5},
      {"windows notepad: byte-order mark and CRLF",
       "\xEF\xBB\xBF[chapitre]\r\nchap2=unlock\r\nchap3=lock\r\n",
       "\xEF\xBB\xBF[bonus]\r\nboost=MQ==\r\ntri=NA==\r\n", 2, 1, 4},
      {"quoted values", "[chapitre]\nchap2=\"unlock\"\nchap3=\"unlock\"\n",
       "[bonus]\nboost=\"NQ==\"\ntri=\"MTA=\"\n", 3, 5, 10},
      {"keys in capitals, comments and blanks",
       "; written by hand\n[chapitre]\n  CHAP2\t=  unlock\n# chap3=unlock\n",
       "[bonus]\nBOOST=Mg==\n\n; tri is missing\n", 2, 2, 0},
  };
  for (const ForeignCase& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.writeSaved(names::kChapFile, c.chap);
    h.writeSaved(names::kBonusFile, c.bonus);
    EXPECT_EQ(openChapters(h), firstOpen(c.openUpTo));
    enterCombat(h, 1);
    EXPECT_EQ(h.state().boost, c.boost);
    EXPECT_EQ(h.state().melange, c.melange);
    // The game's own writes keep what the other program wrote.
    clearChapter(h, 7, 10, false);
    std::vector<bool> open = firstOpen(c.openUpTo);
    open[8 - 2] = true;
    EXPECT_EQ(openChapters(h), open);
    enterCombat(h, 1);
    EXPECT_EQ(h.state().boost, c.boost);
    EXPECT_EQ(h.state().melange, c.melange);
  }
}

}  // namespace
}  // namespace tivlo
