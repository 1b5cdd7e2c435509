// The chapter-cleared, game-completed, game-over and score screens: the unlock of the next
// chapter, the score entries, the advert reward, the panels' texts and the ways back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/setup.h"
#include "runtime/doubles.h"
#include "runtime/game.h"
#include "runtime/highscores.h"
#include "screen_helpers.h"
#include "sim/harness.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {
namespace {

using screentest::number;
using screentest::readKey;
using screentest::textsOf;
using screentest::writeKeys;

// Enters the closing screens with a chosen chap, score or shuffle count and checks what follows in
// chap.ini, the score table, the adverts, the drawn texts and the next screen. State has to be set
// before the entry, because entering is what opens the next chapter and records the score; the
// advert reward instead comes while frames run. The chapter values are read back in order from
// chapter 2 to 10, so index i stands for chapter i + 2.
std::vector<std::string> chapValues(Game& g) {
  std::vector<std::string> out;
  for (int c = 2; c <= 10; ++c)
    out.push_back(readKey(g, names::kChapFile, names::kChapSection, names::chapKey(c)));
  return out;
}

TEST(Unlock, ClearingChapterCOpensChapterCPlusOneOnly) {
  for (int c = 1; c <= 9; ++c) {
    SCOPED_TRACE("chapter " + std::to_string(c));
    // A new harness for each chapter: in a shared one the unlocks would pile up, and from c = 2 on
    // more than one value would differ from "lock".
    Harness h;
    h.enter("roomchapritre");  // the first visit writes nine locks
    h.state().chap = c;
    h.enter("roomcontinuer");
    std::vector<std::string> expected(9, "lock");
    expected[static_cast<std::size_t>(c - 1)] = "unlock";  // chap(c+1) is index c-1
    EXPECT_EQ(chapValues(h.game()), expected);
    EXPECT_EQ(h.state().chap, c);

    // Cleared again: the same file.
    const std::string once = h.readSaved(names::kChapFile);
    h.enter("roomcontinuer");
    EXPECT_EQ(h.readSaved(names::kChapFile), once);

    // The chapter screen now opens chapter c + 1.
    h.enter("roomchapritre");
    for (int n = 2; n <= 10; ++n)
      EXPECT_EQ(h.entity("lock" + std::to_string(n)).visible, n != c + 1);
  }
}

TEST(Unlock, AChapterOutsideOneToNineWritesNothing) {
  // By the rule of c + 1 these would name chap11, chap1 and chap12, none of which has a lock on
  // the chapter screen. The saved text must come out unchanged.
  for (int c : {10, 0, 11}) {
    Harness h;
    h.enter("roomchapritre");
    const std::string before = h.readSaved(names::kChapFile);
    h.state().chap = c;
    h.enter("roomcontinuer");
    EXPECT_EQ(h.readSaved(names::kChapFile), before) << "chap " << c;
  }
}

TEST(Unlock, ClearingAnEarlierChapterLocksNothing) {
  Harness h;
  h.enter("roomchapritre");
  writeKeys(h.game(), names::kChapFile, names::kChapSection,
            {{"chap2", "unlock"}, {"chap3", "unlock"}, {"chap4", "unlock"}});
  // Clearing chapter 1 concerns chap2, which is open already. Writing the whole set afresh would
  // show here as chap3 and chap4 falling back to "lock".
  h.state().chap = 1;
  h.enter("roomcontinuer");
  EXPECT_EQ(chapValues(h.game()),
            (std::vector<std::string>{"unlock", "unlock", "unlock", "lock", "lock", "lock", "lock",
                                      "lock", "lock"}));
}

TEST(GoingOn, OuicontinuerHeldRaisesChapOnceAndOpensTheNextChapter) {
  Harness h;
  h.state().chap = 3;
  h.enter("roomcontinuer");
  h.audio.log.clear();
  // If every frame of the hold raised chap, six frames would take it from 3 to 9; the expected 4
  // shows that one press counts once.
  h.hold("ouicontinuer", 6);
  EXPECT_EQ(h.game().screenName(), "roomcombat");
  EXPECT_EQ(h.state().chap, 4);
  EXPECT_EQ(h.audio.timesPlayed("clickbutton"), 0);
}

TEST(GoingOn, NoncontinuerReturnsToTheWelcomeScreenSilentlyKeepingChap) {
  Harness h;
  h.state().chap = 1;
  h.enter("roomcontinuer");
  h.audio.log.clear();
  // The unlock was written on entering roomcontinuer, not by the answer, so declining still leaves
  // chapter 2 open for later.
  h.hold("noncontinuer", 3);
  EXPECT_EQ(h.game().screenName(), "roomacceuil");
  EXPECT_EQ(h.state().chap, 1);
  EXPECT_TRUE(h.audio.log.empty());
  // The next visit to the chapter screen finds chapter 2 open.
  h.enter("roomchapritre");
  EXPECT_FALSE(h.entity("lock2").visible);
  EXPECT_TRUE(h.entity("lock3").visible);
}

TEST(Scores, EntriesByScreen) {
  struct Case {
    const char* screen;
    bool recorded;
  } cases[] = {
      {"roomcontinuer", true}, {"roomfin", true}, {"roomover", false}, {"roomscore", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Harness h;
    h.state().chap = 2;
    h.state().monscore = 4321;
    h.enter(c.screen);
    // Further frames after the entry: a screen that recorded its score on each frame would leave
    // more than one entry.
    h.frames(3);
    const auto list = h.game().scores().entries();
    if (c.recorded) {
      ASSERT_EQ(list.size(), 1u);
      EXPECT_EQ(list[0].name, "Tivlo");
      EXPECT_EQ(list[0].score, 4321);
    } else {
      EXPECT_TRUE(list.empty());
    }
  }
}

TEST(Scores, ClearingTheSameChapterTwiceAddsTwoEntries) {
  Harness h;
  h.state().chap = 5;
  h.state().monscore = 80;
  h.enter("roomcontinuer");
  h.state().monscore = 95;
  h.enter("roomcontinuer");
  const auto list = h.game().scores().entries();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].score, 95);
  EXPECT_EQ(list[1].score, 80);
}

// Watches what chap.ini says about the next chapter at the moment the score goes in.
class SpyScores final : public HighScores {
 public:
  // Only a reference is kept, so the file service must outlive the spy. The test declares its
  // harness first, and it is therefore destroyed last.
  explicit SpyScores(KeyValueFiles& files) : files_(files) {}
  // Called by the game while it handles the cleared chapter. It reads chap5 through the game's own
  // file service, so the test has to clear chapter 4, and it closes the file again before the game
  // goes on to write the unlock.
  void add(const std::string& name, std::int64_t score) override {
    list_.push_back({name, score});
    files_.open(names::kChapFile);
    nextChapterAtAdd = files_.readText(names::kChapSection, "chap5", "(missing)");
    files_.close();
  }
  // In the order of adding; this double does not sort.
  std::vector<ScoreEntry> entries() const override { return list_; }
  std::string nextChapterAtAdd;

 private:
  KeyValueFiles& files_;
  std::vector<ScoreEntry> list_;
};

TEST(Scores, TheScoreGoesInBeforeTheNextChapterOpens) {
  Harness h;
  // This visit creates chap.ini with its locks. Without it chap5 would be absent, and the spy
  // would note "(missing)" instead of "lock".
  h.enter("roomchapritre");
  SpyScores spy(h.game().files());
  // A second game is built on a copy of the harness's ports with only the scores replaced, so both
  // games work on the same files. The spy is declared before g and so outlives it.
  Ports ports = h.game().ports();
  ports.scores = &spy;
  Game g(ports);
  registerGame(g);
  gs(g).chap = 4;
  gs(g).monscore = 12;
  g.start("roomcontinuer");
  ASSERT_EQ(spy.entries().size(), 1u);
  EXPECT_EQ(spy.entries()[0].score, 12);
  // The two readings bracket the unlock: still locked when the score was added, open once start
  // has returned.
  EXPECT_EQ(spy.nextChapterAtAdd, "lock");
  EXPECT_EQ(readKey(g, names::kChapFile, names::kChapSection, "chap5"), "unlock");
}

TEST(Adverts, ReadyOnTheFirstFrameGrantsOneShuffleSavedBeforeTheAdvertShows) {
  struct Case {
    const char* screen;
    const char* panel;
    int melange;
    // The count is turned into decimal text and then encoded: 2 grows to 3, whose one digit gives
    // Mw==, while 9 grows to 10, whose two digits give MTA=.
    const char* savedTri;  // Base64 of the new count
  } cases[] = {
      {"roomcontinuer", "tivlocontinuer", 2, "Mw=="},
      {"roomfin", "tivlofin", 0, "MQ=="},
      {"roomscore", "coupe", 5, "Ng=="},  // past the cap of five that fights keep to
      {"roomcontinuer", "tivlocontinuer", 9, "MTA="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Harness h;
    h.state().chap = 1;
    h.state().melange = c.melange;
    h.enter(c.screen);
    // Entering alone shows nothing; the flag may rise only in a frame that finds an advert ready.
    EXPECT_EQ(number(h.entity(c.panel), "afficher"), 0);
    h.ads.currentStatus = "Ready";
    h.frames(1);
    EXPECT_EQ(h.ads.shows, 1);
    EXPECT_EQ(h.state().melange, c.melange + 1);
    EXPECT_EQ(readKey(h.game(), names::kBonusFile, names::kBonusSection, names::kShuffleKey),
              c.savedTri);
    EXPECT_EQ(number(h.entity(c.panel), "afficher"), 1);

    // Once per panel: a second advert ready during the same visit is neither shown nor paid.
    h.ads.currentStatus = "Ready";
    h.frames(30);
    EXPECT_EQ(h.ads.shows, 1);
    EXPECT_EQ(h.state().melange, c.melange + 1);

    // A new visit makes a new panel, with a new chance.
    h.enter(c.screen);
    // No status is set here: the advert made ready above went unused, so the new panel finds it in
    // its first frame.
    h.frames(1);
    EXPECT_EQ(h.ads.shows, 2);
    EXPECT_EQ(h.state().melange, c.melange + 2);
  }
}

TEST(Adverts, NoAdvertReadyGrantsNothingAndWritesNothing) {
  for (const char* screen : {"roomcontinuer", "roomfin", "roomscore", "roomover"}) {
    SCOPED_TRACE(screen);
    Harness h;
    h.state().melange = 3;
    h.ads.currentStatus = "Loading";
    h.enter(screen);
    h.frames(200);
    EXPECT_EQ(h.ads.shows, 0);
    EXPECT_EQ(h.state().melange, 3);
    // Not even an unchanged count may be saved, so the bonus file must not come into being.
    EXPECT_FALSE(h.game().files().exists(names::kBonusFile));
    EXPECT_EQ(h.ads.loads, 0);  // the panels never ask for a load themselves
  }
}

TEST(Adverts, AnAdvertReadyLaterIsShownInTheFirstFrameItIsReady) {
  Harness h;
  h.state().melange = 1;
  h.enter("roomfin");
  // The panel has to look at the status in every frame, not just the first: 120 frames pass
  // without an advert before one is ready.
  h.frames(120);
  h.ads.currentStatus = "Ready";
  h.frames(1);
  EXPECT_EQ(h.ads.shows, 1);
  EXPECT_EQ(h.state().melange, 2);
}

TEST(Adverts, TheGameOverScreenShowsNoAdvert) {
  Harness h;
  h.state().melange = 1;
  h.enter("roomover");
  // The same status earns a shuffle within one frame on the other closing screens; here ten frames
  // must change nothing.
  h.ads.currentStatus = "Ready";
  h.frames(10);
  EXPECT_EQ(h.ads.shows, 0);
  EXPECT_EQ(h.state().melange, 1);
}

TEST(Panels, TextsTopToBottom) {
  using Texts = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* screen;
    Texts texts;  // (text, font), centred
  } cases[] = {
      {"roomcontinuer",
       {{"FELICITATIONS", "fontfelicitations"},
        {"Voulez vous continuer l'aventure?", "fontnomchapitre"}}},
      {"roomfin",
       {{"FELICITATIONS", "fontfelicitations"},
        {"Grace a vous TIVLO a pu recuperer son argent.", "fontnomchapitre"}}},
      {"roomover", {{"GAME OVER", "fontgameover"}}},
      {"roomscore", {{"FELICITATIONS", "fontgameover"}}},  // over an empty table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Harness h;
    h.enter(c.screen);
    h.frames(1);
    const auto drawn = textsOf(h.game());
    // Has to stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(drawn.size(), c.texts.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].text, c.texts[i].first);
      EXPECT_EQ(drawn[i].font, c.texts[i].second);
      EXPECT_EQ(drawn[i].align, Align::Center);
      EXPECT_EQ(drawn[i].x, h.game().middleX());
      // The first text has none above it, and i - 1 would wrap around for an unsigned 0.
      if (i > 0) {
        EXPECT_GT(drawn[i].y, drawn[i - 1].y);
      }
    }
  }
}

TEST(Panels, TheTrophyDrawsTheTableIntoItsRectangleBelowTheHeading) {
  Harness h;
  h.game().scores().add("Tivlo", 300);
  h.game().scores().add("Tivlo", 1250);
  h.enter("roomscore");
  h.frames(1);
  const auto heading = textsOf(h.game(), "fontgameover");
  const auto table = textsOf(h.game(), "fontnomchapitre");
  ASSERT_EQ(heading.size(), 1u);
  // With no rows the loop below would check nothing, so an empty table has to stop the test here.
  ASSERT_FALSE(table.empty());
  Rect coupe = *h.game().extent(h.entity("coupe"));
  bool saw1250 = false, saw300 = false;
  for (const DrawItem& d : table) {
    EXPECT_GT(d.y, heading[0].y);
    EXPECT_TRUE(coupe.contains(d.x, d.y)) << d.text << " is off the trophy";
    // The score is searched for within the text, which may hold more than the number. "300" does
    // not occur in "1250", so one score cannot pass for the other.
    saw1250 |= d.text.find("1250") != std::string::npos;
    saw300 |= d.text.find("300") != std::string::npos;
  }
  EXPECT_TRUE(saw1250);
  EXPECT_TRUE(saw300);
}

TEST(WayBack, TheClosingAndScoreScreensLeadBackToTheWelcomeScreen) {
  for (const char* screen : {"roomfin", "roomover", "roomscore"}) {
    SCOPED_TRACE(screen);
    {
      Harness h;
      h.enter(screen);
      h.tap("retouracceuil");
      EXPECT_EQ(h.game().screenName(), "roomacceuil");
      // Only the last sound is compared, because the log is not cleared after the entry and may
      // hold earlier ones.
      EXPECT_EQ(h.audio.log.back(), "play clickbutton");
    }
    {
      Harness h;
      h.enter(screen);
      h.key(kBackKey);
      EXPECT_EQ(h.game().screenName(), "roomacceuil");
      EXPECT_TRUE(h.quit.asks.empty());
    }
  }
}

// A back key held over several frames on the score screen leaves it once, and does not go on
// to ask on the welcome screen whether to quit the game.
TEST(WayBack, AHeldBackKeyLeavesOnceAndAsksNothing) {
  Harness h;
  h.enter("roomscore");
  h.keyDown(kBackKey);
  h.frames(4);
  EXPECT_EQ(h.game().screenName(), "roomacceuil");
  EXPECT_TRUE(h.quit.asks.empty());
}

}  // namespace
}  // namespace tivlo
