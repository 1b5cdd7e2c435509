// The chapter screen: locks read from chap.ini at entry, presses refused on locked chapters,
// the file created on a first visit, the fresh seed, the back key and the ten numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "runtime/game.h"
#include "runtime/ports.h"
#include "screen_helpers.h"
#include "sim/harness.h"
#include "state/names.h"

namespace tivlo {
namespace {

using screentest::readKey;
using screentest::textsOf;
using screentest::writeKeys;

// Drives the chapter screen through the simulation harness: prepare chap.ini, enter roomchapritre,
// press a button, then compare the screen, chap, the sounds and the file. Entities are reached by
// names built from the chapter number. Order matters in these tests: keys have to be written
// before the entry that is to see them, and the audio log is cleared just before a press so that
// it speaks for that press alone.
std::string button(int c) { return "boutonchap" + std::to_string(c); }
std::string lock(int c) { return "lock" + std::to_string(c); }

// GoogleTest builds a new fixture object for each TEST_F, so h and the game inside it start anew
// and nothing set in one test reaches the next.
class ChapterScreen : public ::testing::Test {
 protected:
  // Looks up the locks of chapters 2 to 10 by name, so it is meant to be called while the chapter
  // screen is up. Chapter 1 has no lock to ask about.
  std::set<int> shownLocks() {
    std::set<int> out;
    for (int c = 2; c <= 10; ++c)
      if (h.entity(lock(c)).visible) out.insert(c);
    return out;
  }
  Harness h;
};

TEST_F(ChapterScreen, FreshInstallOpensOnlyChapterOneAndWritesNineLocks) {
  // Without this the test could run against an existing file, which the screen leaves as it is,
  // and the nine locks below would prove nothing.
  ASSERT_FALSE(h.game().files().exists(names::kChapFile));
  h.enter("roomchapritre");
  EXPECT_EQ(shownLocks(), (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  ASSERT_TRUE(h.game().files().exists(names::kChapFile));
  for (int c = 2; c <= 10; ++c)
    EXPECT_EQ(readKey(h.game(), names::kChapFile, names::kChapSection, names::chapKey(c)), "lock");

  h.audio.log.clear();
  h.state().chap = 1;
  for (int c = 2; c <= 10; ++c) {
    h.hold(button(c), 2);
    EXPECT_EQ(h.game().screenName(), "roomchapritre") << "chapter " << c;
  }
  EXPECT_TRUE(h.audio.log.empty());  // refused without a sound
  EXPECT_EQ(h.state().chap, 1);
  EXPECT_EQ(shownLocks().size(), 9u);

  h.tap(button(1));
  EXPECT_EQ(h.game().screenName(), "roomcombat");
  EXPECT_EQ(h.state().chap, 1);
  EXPECT_EQ(h.audio.timesPlayed("clickbutton"), 1);
}

// A chap.ini of 33 MB is no save of the game (its own are a few lines): it is moved aside whole,
// the screen opens as on a fresh install, and the foreign unlock in it counts for nothing.
TEST_F(ChapterScreen, AFarTooLargeChapIniIsSetAsideAndTheScreenOpensAsFresh) {
  // The unlock stands at the very start, in the right section and well formed, so a reader that
  // took only the first part of the file would open chapter 5. The padding is 33 x 1048576 =
  // 34603008 line breaks.
  const std::string foreign =
      "[chapitre]\nchap5=unlock\n" + std::string(std::size_t{33} << 20, '\n');
  {
    // The inner block ends the stream's life, which flushes and closes the file before the screen
    // reads it.
    std::ofstream out(h.saveDir() / names::kChapFile, std::ios::binary);
    out << foreign;
  }
  ::testing::internal::CaptureStderr();
  h.enter("roomchapritre");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shownLocks(), (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  for (int c = 2; c <= 10; ++c)
    EXPECT_EQ(readKey(h.game(), names::kChapFile, names::kChapSection, names::chapKey(c)), "lock");
  const auto aside = h.saveDir() / (std::string(names::kChapFile) + ".large-1");
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(std::filesystem::file_size(aside), foreign.size());
  // One line break in the captured text means one line of report, however many keys were read.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("chap.ini.large-1"), std::string::npos) << said;
  h.enter("roomchapritre");  // nothing more to say, nothing more set aside
  EXPECT_FALSE(std::filesystem::exists(h.saveDir() / (std::string(names::kChapFile) + ".large-2")));
}

// Each key stands by itself, and only the exact value "lock" keeps a chapter locked.
TEST_F(ChapterScreen, EachLockReadsItsOwnKey) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> keys;
    // Chapters expected to be open; the other locks from 2 to 10 must show. A key missing from the
    // file counts as locked: with only chap7 written, chapters 2 to 6 and 8 to 10 stay shut.
    std::set<int> open;
  } cases[] = {
      {{{"chap5", "unlock"}, {"chap4", "lock"}}, {5}},
      {{{"chap2", "unlock"}, {"chap3", "unlock"}, {"chap10", "unlock"}}, {2, 3, 10}},
      {{{"chap7", "ouvert"}}, {7}},
      {{{"chap6", "LOCK"}, {"chap8", "lock"}}, {6}},
      {{{"chap1", "unlock"}, {"chap11", "unlock"}}, {}},  // no such chapters' locks
  };
  for (const Case& c : cases) {
    Harness fresh;
    writeKeys(fresh.game(), names::kChapFile, names::kChapSection, c.keys);
    // The rows hold only a few of the nine keys, so an entry that filled in the missing ones would
    // change this text.
    const std::string before = fresh.readSaved(names::kChapFile);
    fresh.enter("roomchapritre");
    EXPECT_EQ(fresh.readSaved(names::kChapFile), before);  // an existing file is left alone
    for (int n = 2; n <= 10; ++n) {
      SCOPED_TRACE("chapter " + std::to_string(n));
      EXPECT_EQ(fresh.entity(lock(n)).visible, !c.open.count(n));
      // The presses below are for chapters 2 to 10, so a chap still at 1 shows that a press was
      // refused.
      fresh.state().chap = 1;
      fresh.audio.log.clear();
      fresh.tap(button(n));
      if (c.open.count(n)) {
        EXPECT_EQ(fresh.game().screenName(), "roomcombat");
        EXPECT_EQ(fresh.state().chap, n);
        EXPECT_EQ(fresh.audio.timesPlayed("clickbutton"), 1);
        // An open chapter has led away to roomcombat; the next round needs the locks and buttons
        // of this screen again.
        fresh.enter("roomchapritre");
      } else {
        EXPECT_EQ(fresh.game().screenName(), "roomchapritre");
        EXPECT_EQ(fresh.state().chap, 1);
        EXPECT_TRUE(fresh.audio.log.empty());
      }
    }
  }
}

TEST_F(ChapterScreen, LocksKeepTheStateTheyReadOnEntry) {
  h.enter("roomchapritre");
  // Written while the screen is already up: the file now says unlock, yet the press must still
  // follow the lock as it was set on entry.
  writeKeys(h.game(), names::kChapFile, names::kChapSection, {{"chap2", "unlock"}});
  h.tap(button(2));
  EXPECT_EQ(h.game().screenName(), "roomchapritre");
  h.enter("roomchapritre");  // read anew at the next entry
  h.tap(button(2));
  EXPECT_EQ(h.game().screenName(), "roomcombat");
  EXPECT_EQ(h.state().chap, 2);
}

TEST_F(ChapterScreen, AButtonWhoseLockIsNotOnScreenDoesNothing) {
  writeKeys(h.game(), names::kChapFile, names::kChapSection, {{"chap4", "unlock"}});
  h.enter("roomchapritre");
  // The key says unlock, so only the missing lock entity can explain the refusal: the press
  // depends on finding lock4, not on the file.
  h.game().remove(h.entity(lock(4)));
  h.audio.log.clear();
  h.tap(button(4));
  EXPECT_EQ(h.game().screenName(), "roomchapritre");
  EXPECT_TRUE(h.audio.log.empty());
}

TEST_F(ChapterScreen, EnteringSetsChapToOne) {
  h.state().chap = 6;
  h.enter("roomchapritre");
  EXPECT_EQ(h.state().chap, 1);
}

TEST_F(ChapterScreen, BackKeyReturnsToTheWelcomeScreenSilently) {
  h.enter("roomchapritre");
  h.frames(3);
  h.audio.log.clear();
  h.key(kBackKey);
  EXPECT_EQ(h.game().screenName(), "roomacceuil");
  EXPECT_TRUE(h.audio.log.empty());
  EXPECT_EQ(h.state().chap, 1);
}

// The deals draw from a generator seeded afresh on every entry into this screen.
TEST(ChapterSeed, EveryEntryReseedsTheGenerator) {
  // Takes eight values below a million and moves the generator on. Two unrelated streams would
  // agree in all eight about once in 10^48, so the inequality below does not fail by chance.
  auto draws = [](Random& r) {
    std::vector<int> out;
    out.reserve(8);
    for (int i = 0; i < 8; ++i) out.push_back(r.below(1'000'000));
    return out;
  };
  for (int entries = 1; entries <= 2; ++entries) {
    Harness h(HarnessOptions{.seed = 9});
    for (int i = 0; i < entries; ++i) h.enter("roomchapritre");
    // The expected generator is built apart from the game, from the same seed and with one reseed
    // per entry. Equal draws after two entries show that the second entry reseeds too, and that
    // entering leaves no extra draw behind the last reseed.
    StdRandom reseeded(9, true), plain(9, true);
    for (int i = 0; i < entries; ++i) reseeded.reseed();
    const auto got = draws(h.random);
    EXPECT_EQ(got, draws(reseeded)) << entries << " entries";
    EXPECT_NE(got, draws(plain));
  }
}

TEST_F(ChapterScreen, TenNumbersInFourRowsOnTheirButtons) {
  h.enter("roomchapritre");
  h.frames(1);
  const auto numbers = textsOf(h.game(), "fontchapitre");
  ASSERT_EQ(numbers.size(), 10u);
  for (int c = 1; c <= 10; ++c) {
    // Chapter c sits at index c - 1 because textsOf keeps the drawing order; the text check that
    // follows fails if the numbers are drawn in another order.
    const DrawItem& d = numbers[static_cast<std::size_t>(c - 1)];
    EXPECT_EQ(d.text, std::to_string(c));
    EXPECT_EQ(d.align, Align::Left);
    EXPECT_EQ(d.valign, VAlign::Middle);
    auto box = h.game().extent(h.entity(button(c)));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->contains(d.x, d.y)) << "number " << c << " is off its button";
  }
  auto y = [&](int c) { return numbers[static_cast<std::size_t>(c - 1)].y; };
  // Each value is the first chapter of a full row, so 4 stands for 4, 5 and 6. Chapter 10 is alone
  // in the fourth row and is only compared with the row above.
  for (int row : {1, 4, 7}) {
    EXPECT_EQ(y(row), y(row + 1));
    EXPECT_EQ(y(row), y(row + 2));
  }
  EXPECT_LT(y(1), y(4));
  EXPECT_LT(y(4), y(7));
  EXPECT_LT(y(7), y(10));
}

TEST_F(ChapterScreen, EachLockMarksItsOwnButtonAndNoOther) {
  h.enter("roomchapritre");
  for (int c = 2; c <= 10; ++c) {
    auto lockBox = h.game().extent(h.entity(lock(c)));
    ASSERT_TRUE(lockBox);
    for (int b = 1; b <= 10; ++b) {
      auto buttonBox = h.game().extent(h.entity(button(b)));
      ASSERT_TRUE(buttonBox);
      // Tested as an equality, so both a lock that misses its own button and one that touches a
      // neighbour fail. Of the 9 x 10 pairs, exactly nine may overlap.
      EXPECT_EQ(lockBox->overlaps(*buttonBox), b == c) << "lock " << c << ", button " << b;
    }
  }
}

}  // namespace
}  // namespace tivlo
