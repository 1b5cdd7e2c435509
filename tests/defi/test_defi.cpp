// Le Défi du jour: its calendar, its deals, its own save area, its results and streak, its
// share text, and the welcome screen's button and the result card as the host runs them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/hero.h"
#include "defi/calendar.h"
#include "defi/card.h"
#include "defi/challenge.h"
#include "defi/results.h"
#include "effects/effects.h"
#include "runtime/kvfiles.h"
#include "sim/dump.h"
#include "sim/harness.h"
#include "state/chapters.h"
#include "state/names.h"
#include "tray/letter_box.h"
#include "tray/letters.h"

namespace tivlo::defi {
namespace {

Date date(const char* text) { return *parseDate(text); }

TEST(DefiCalendar, DaysCountWholeCalendarDaysFromTheFirstOfJanuary2026) {
  const struct {
    const char* date;
    long long day;
    int weekday;  // Monday 0
  } kCases[] = {
      {"2026-01-01", 1, 3},     // the first day, a Thursday
      {"2026-02-26", 57, 3},    // the same weekday eight weeks on
      {"2026-12-31", 365, 3},   // a year's end
      {"2027-01-01", 366, 4},   // and the day after it
      {"2028-02-28", 789, 0},   // a leap year's February: the 29th is a day of its own
      {"2028-02-29", 790, 1},   //
      {"2028-03-01", 791, 2},   //
      {"2028-12-31", 1096, 6},  // a leap year is 366 days long
      {"2029-01-01", 1097, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.date);
    const Date d = date(c.date);
    EXPECT_EQ(dayNumber(d), c.day);
    EXPECT_EQ(weekday(d), c.weekday);
    EXPECT_EQ(dateOfDay(c.day), d);
    EXPECT_EQ(dateText(d), c.date);
  }
  for (long long day = 1; day <= 5000; ++day) ASSERT_EQ(dayNumber(dateOfDay(day)), day);
}

TEST(DefiCalendar, OnlyRealDatesFromTheFirstDayRead) {
  for (const char* bad : {"2025-12-31", "2026-02-29", "2027-02-29", "2026-13-01", "2026-04-31",
                          "2026-00-10", "2026-1-01", "2026-01-1", "26-01-01", "2026/01/01",
                          "2026-01-01x", "", "+026-01-01", "2026-0a-01"})
    EXPECT_FALSE(parseDate(bad)) << bad;
  EXPECT_EQ(parseDate("2028-02-29"), (Date{2028, 2, 29}));
}

// A time zone with daylight-saving time, for the length of a test (a POSIX rule, so that no
// zone database is needed: Central European Time).
class CentralEuropeanTime : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = getenv("TZ");
    saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // The moment of a local wall-clock time.
  static std::time_t at(int y, int mo, int d, int h, int mi) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_isdst = -1;
    return std::mktime(&t);
  }
  std::optional<std::string> saved_;
};

TEST_F(CentralEuropeanTime, AChangeOfDaylightSavingTimeNeverShiftsTheDay) {
  // 29 March 2026 has 23 hours, 25 October 2026 has 25: each is one day, and the days either
  // side of it follow on. A count of seconds since the first day would put 00:30 on the day
  // after the spring change on the day before.
  const struct {
    int month, mday, hour, minute;
    long long day;
  } kCases[] = {
      {3, 28, 23, 59, 87},  {3, 29, 0, 1, 88},     {3, 29, 1, 59, 88},    {3, 29, 3, 0, 88},
      {3, 29, 23, 59, 88},  {3, 30, 0, 30, 89},    {10, 24, 23, 59, 297}, {10, 25, 0, 30, 298},
      {10, 25, 2, 30, 298}, {10, 25, 23, 30, 298}, {10, 26, 0, 10, 299},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.mday) + " " +
                 std::to_string(c.hour) + ":" + std::to_string(c.minute));
    const Date d = localDate(at(2026, c.month, c.mday, c.hour, c.minute));
    EXPECT_EQ(dayNumber(d), c.day);
    EXPECT_EQ(d.day, c.mday);
  }
  // The last minute of the year and the first of the next.
  EXPECT_EQ(dayNumber(localDate(at(2026, 12, 31, 23, 59))), 365);
  EXPECT_EQ(dayNumber(localDate(at(2027, 1, 1, 0, 0))), 366);
}

TEST(DefiChapter, TheWeekGoesFromTheEasiestChapterOnMondayToTheHardestOnSunday) {
  // 5 to 11 January 2026, Monday to Sunday.
  int last = 0;
  for (int d = 5; d <= 11; ++d) {
    const int chapter = chapterOf({2026, 1, d});
    EXPECT_GT(chapter, last);
    last = chapter;
  }
  EXPECT_EQ(chapterOf({2026, 1, 5}), 1);
  EXPECT_EQ(chapterOf({2026, 1, 11}), tivlo::kChapterCount);
}

// --- Results and the streak ----------------------------------------------------------------

DayResult played(long long day, Outcome o, long long score = 100) {
  DayResult r;
  r.day = day;
  r.chapter = 3;
  r.outcome = o;
  r.score = score;
  r.lengths = {7, 5};
  r.longest = "MOUETTE";
  return r;
}

TEST(DefiResults, TheStreakCountsClearedDaysInARowAndAMissedDayBreaksIt) {
  Results r;
  for (long long d : {10, 11, 13, 14, 15, 17}) r.days[d] = played(d, Outcome::Cleared);
  r.days[16] = played(16, Outcome::Lost);  // 12 was not played at all
  EXPECT_EQ(r.bestStreak(), 3);            // 13, 14, 15
  EXPECT_EQ(r.currentStreak(11), 2);
  EXPECT_EQ(r.currentStreak(12), 2);  // not played yet today: yesterday's streak stands
  EXPECT_EQ(r.currentStreak(13), 1);  // the missed day broke it
  EXPECT_EQ(r.currentStreak(15), 3);
  EXPECT_EQ(r.currentStreak(16), 0);  // lost
  EXPECT_EQ(r.currentStreak(17), 1);
  EXPECT_EQ(r.currentStreak(18), 1);
  EXPECT_EQ(r.currentStreak(19), 0);  // a day missed since
  r.days[18] = played(18, Outcome::Left);
  EXPECT_EQ(r.currentStreak(18), 0);  // abandoned
}

TEST(DefiResults, TheFileReadsBackWhatWasWrittenAndLeavesOutWhatDoesNotRead) {
  auto files = makeMemoryKeyValueFiles();
  EXPECT_EQ(loadResults(*files), Results{});
  Results r;
  r.days[1] = played(1, Outcome::Cleared, 412);
  r.days[2] = played(2, Outcome::Left, 0);
  r.days[2].lengths = {};
  r.days[2].longest = "";
  r.days[3] = played(3, Outcome::Lost, 36);
  saveResults(*files, r);
  EXPECT_EQ(loadResults(*files), r);
  const std::string text = *files->bytes(kResultsFile, Place::Save);
  EXPECT_NE(text.find("2026-01-01 3 vaincu 412 7,5 MOUETTE"), std::string::npos) << text;
  EXPECT_NE(text.find("2026-01-02 3 abandon 0 - -"), std::string::npos) << text;
  EXPECT_NE(text.find("meilleure"), std::string::npos) << text;

  files->put(kResultsFile, Place::Save,
             "[jours]\n1=2026-01-01 3 vaincu 412 7,5 MOUETTE\n2=2026-01-02 3 gagne 1 - -\n"
             "3=2026-01-03 3 perdu -4 - -\nx=2026-01-03 3 perdu 4 - -\n"
             "5=2026-01-05 3 perdu 4 3,99 ABC\n6=2026-01-06 3 perdu 4 3\n");
  const Results back = loadResults(*files);
  ASSERT_EQ(back.days.size(), 1u);
  EXPECT_EQ(back.days.at(1), r.days[1]);
}

TEST(DefiShare, TheShareTextTellsTheDayWithoutALetterOfItsDeals) {
  DayResult r;
  r.day = 57;
  r.chapter = 6;
  r.outcome = Outcome::Cleared;
  r.score = 412;
  r.lengths = {9, 5, 3};
  r.longest = "SISMOLOGIE";
  EXPECT_EQ(shareText(r, 12),
            "Tivlo \xC2\xB7 D\xC3\xA9"
            "fi du jour n\xC2\xB0"
            "57 \xE2\x9A\x94\xEF\xB8\x8F\n"
            "Chapitre 6 vaincu en 3 mots \xC2\xB7 412 points\n"
            "\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7"
            "\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7 9\n"
            "\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7 5\n"
            "\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7 3\n"
            "S\xC3\xA9rie : 12 \xF0\x9F\x94\xA5");
  r.outcome = Outcome::Lost;
  r.lengths = {4};
  r.score = 16;
  EXPECT_EQ(shareText(r, 0),
            "Tivlo \xC2\xB7 D\xC3\xA9"
            "fi du jour n\xC2\xB0"
            "57 \xE2\x9A\x94\xEF\xB8\x8F\n"
            "Chapitre 6 perdu apr\xC3\xA8s 1 mot \xC2\xB7 16 points\n"
            "\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7\xF0\x9F\x9F\xA7 4\n"
            "S\xC3\xA9rie : 0");
  // A long fight keeps to a dozen rows.
  r.lengths.assign(30, 3);
  const std::string text = shareText(r, 0);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 12);
  EXPECT_NE(text.find("\xE2\x80\xA6 et 19 de plus\n"), std::string::npos) << text;
}

// --- The challenge in the game -------------------------------------------------------------

// The game's own dictionary: the fights are played out with its words.
HarnessOptions withGameWords(std::uint64_t seed = 1) {
  HarnessOptions o;
  o.dataDir = builtAssetsDir();
  o.seed = seed;
  return o;
}

std::string boxes(Harness& h) {
  std::string out;
  for (int slot = 1; slot <= 16; ++slot) {
    LetterBox* box = boxOfSlot(h.game(), slot);
    out += box ? letterOfBoxImage(box->dealtImage) : '?';
  }
  return out;
}

// The letters of the challenge's first `count` deals, the way `play` goes from one deal to
// the next (it must deal exactly once).
std::vector<std::string> deals(Harness& h, Date d, int count,
                               const std::function<void(Harness&)>& play) {
  h.host().openChallenge(d);
  h.frames(2);
  std::vector<std::string> out{boxes(h)};
  while (static_cast<int>(out.size()) < count) {
    const int before = h.host().challenge().attempt().deals;
    play(h);
    EXPECT_EQ(h.host().challenge().attempt().deals, before + 1);
    out.push_back(boxes(h));
  }
  return out;
}

void playBest(Harness& h) {
  h.playBest();
  h.waitReady();
}

void shuffle(Harness& h) {
  h.frames(95);  // the shuffle button's cool-down
  h.click(names::kBonusMelanger);
}

// The game's files, the challenge's or not, hand on the dictionary's compiled image: the
// effects layer's word finders search it instead of building lists of its 400,000 words.
TEST(DefiFiles, TheDictionarysImageIsSeenThroughTheChallengesFiles) {
  Harness h(withGameWords());
  KeyValueFiles& files = h.game().files();
  for (const bool challenge : {false, true}) {
    if (challenge) {
      h.host().openChallenge(date("2026-03-18"));
      h.frames(2);
      ASSERT_TRUE(h.host().challenge().running());
    }
    files.open(names::kDictFile, Place::Data);
    EXPECT_TRUE(files.image()) << (challenge ? "in the challenge" : "outside it");
    files.close();
    EXPECT_FALSE(files.image());
    files.open(names::kLetterFile, Place::Save);
    EXPECT_FALSE(files.image()) << "a save file has none";
    files.close();
  }
}

TEST(DefiDeals, DealKOfADayIsTheSameWhateverWasPlayedBefore) {
  const Date d = date("2026-03-18");
  Harness a(withGameWords(1));
  const auto first = deals(a, d, 4, playBest);

  // Another player: another seed, a chapter of the main game played first, then shuffles and
  // a word at the challenge in another order.
  Harness b(withGameWords(99));
  b.state().chap = 1;
  b.enter(names::kRoomCombat);
  playBest(b);
  b.key(kBackKey);
  b.click(names::kOui);
  int turn = 0;
  const auto second = deals(b, d, 4, [&](Harness& h) { ++turn % 2 ? shuffle(h) : playBest(h); });
  EXPECT_EQ(first, second);
  // Each deal is one of its own.
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
}

TEST(DefiDeals, ADaysDealsStayAsTheyWereDealtInEveryVersion) {
  // Players compare their results across versions of the game: a day's deals never change.
  Harness h(withGameWords());
  const auto dealt = deals(h, date("2026-02-26"), 1, playBest);
  EXPECT_EQ(dealt[0], "GUTINPERIOXOHASA");
}

TEST(DefiDeals, TwoDaysDealDifferently) {
  Harness a(withGameWords()), b(withGameWords());
  const auto one = deals(a, date("2026-03-18"), 2, playBest);
  const auto two = deals(b, date("2026-03-19"), 2, playBest);
  EXPECT_NE(one[0], two[0]);
  EXPECT_NE(one[1], two[1]);
}

// A harness whose save area holds a main game played: chapters opened, bonuses, a deal, a
// score. The four files are kept to compare.
struct Played {
  Played() : h(withGameWords()) {
    h.enter(names::kRoomChapritre);
    h.frames(1);
    h.state().chap = 1;
    h.enter(names::kRoomCombat);
    h.frames(2);
    while (h.game().screenName() == names::kRoomCombat) playBest(h);
    EXPECT_EQ(h.game().screenName(), names::kRoomContinuer);
    h.frames(2);
    h.click(names::kNonContinuer);
    h.frames(2);
    // Bonus counts unlike the challenge's 2 and 2.
    h.writeSaved(names::kBonusFile, "[bonus]\nboost=NQ==\ntri=MA==\n");
    for (const char* f : kFiles) {
      before[f] = h.readSaved(f);
      EXPECT_FALSE(before[f].empty()) << f;
    }
  }
  void expectUntouched() {
    for (const char* f : kFiles) EXPECT_EQ(h.readSaved(f), before[f]) << f;
  }
  static constexpr const char* kFiles[] = {names::kChapFile, names::kBonusFile, names::kLetterFile,
                                           kHighScoreFile};
  Harness h;
  std::map<std::string, std::string> before;
};

Hero& hero(Harness& h) { return dynamic_cast<Hero&>(h.entity(names::kTivloRepos)); }

TEST(DefiSaveArea, TheMainGamesFilesStayAsTheyWereWhateverTheChallengeCameTo) {
  const struct {
    const char* date;
    Outcome outcome;
    const char* screen;  // where the fight ended
  } kCases[] = {
      {"2026-03-16", Outcome::Cleared, names::kRoomContinuer},  // a Monday: chapter 1
      {"2026-03-22", Outcome::Cleared, names::kRoomFin},        // a Sunday: the last chapter
      {"2026-03-17", Outcome::Lost, names::kRoomOver},
      {"2026-03-18", Outcome::Left, names::kRoomAcceuil},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.date);
    Played p;
    Harness& h = p.h;
    h.ads.readyOnLoad = true;  // an advert would be ready at once, were one asked for
    const auto loads = h.ads.loads;
    const Json record = dumpObject(h.game(), h.saveDir())["state"];
    h.host().openChallenge(date(c.date));
    h.frames(2);
    // The same bonuses as every player, whatever the main game holds.
    EXPECT_EQ(h.state().boost, 2);
    EXPECT_EQ(h.state().melange, 2);
    EXPECT_EQ(h.state().chap, chapterOf(date(c.date)));
    h.frames(1000);  // past the attack pad's advert countdown
    if (c.outcome == Outcome::Cleared) {
      for (int words = 0; h.game().screenName() == names::kRoomCombat && words < 200; ++words)
        playBest(h);
    } else if (c.outcome == Outcome::Lost) {
      for (int words = 0; h.game().screenName() == names::kRoomCombat && words < 50; ++words) {
        hero(h).vie = 1;  // the monster's next strike is the last
        playBest(h);
        h.frames(2);  // the hero sees his life gone on the frame after the strike
      }
    } else {
      playBest(h);
      h.key(kBackKey);
      h.click(names::kOui);
    }
    const Challenge& ch = h.host().challenge();
    ASSERT_FALSE(ch.running());
    EXPECT_EQ(ch.attempt().result.outcome, c.outcome);
    EXPECT_GE(ch.attempt().result.lengths.size(), 1u);
    EXPECT_EQ(h.game().screenName(), names::kRoomAcceuil);
    EXPECT_TRUE(h.host().resultShowing());
    EXPECT_EQ(h.ads.loads, loads);
    EXPECT_EQ(h.ads.shows, 0);
    p.expectUntouched();
    EXPECT_EQ(dumpObject(h.game(), h.saveDir())["state"], record);  // the main game's record
    // The day's result is in the file of our own.
    const std::string saved = h.readSaved(kResultsFile);
    EXPECT_NE(saved.find(outcomeName(c.outcome)), std::string::npos) << saved;

    // Back to the main game: its files are its own again.
    h.key(kBackKey);
    EXPECT_FALSE(h.host().resultShowing());
    h.enter(names::kRoomCombat);
    h.frames(2);
    EXPECT_EQ(h.state().boost, 5);
    EXPECT_EQ(h.state().melange, 0);
  }
}

TEST(DefiAttempts, TheFirstAttemptCountsAndAReplayChangesNothing) {
  Harness h(withGameWords());
  const Date d = date("2026-03-16");
  h.host().openChallenge(d);
  h.frames(2);
  EXPECT_TRUE(h.host().challenge().attempt().scored);
  // The result so far is kept after every word: closing the app now leaves it.
  playBest(h);
  const Results soFar = loadResults(*makeDiskKeyValueFiles(h.saveDir(), h.dataDir()));
  ASSERT_EQ(soFar.days.count(dayNumber(d)), 1u);
  EXPECT_EQ(soFar.days.at(dayNumber(d)).outcome, Outcome::Left);
  EXPECT_EQ(soFar.days.at(dayNumber(d)).lengths.size(), 1u);
  while (h.game().screenName() == names::kRoomCombat) playBest(h);
  const std::string counted = h.readSaved(kResultsFile);
  EXPECT_NE(counted.find("vaincu"), std::string::npos) << counted;
  const std::string share = h.host().challenge().shareText();
  EXPECT_NE(share.find("vaincu"), std::string::npos);
  h.key(kBackKey);

  // Played again, and left at once: unscored, the file and the share text as they were.
  h.host().openChallenge(d);
  h.frames(2);
  EXPECT_FALSE(h.host().challenge().attempt().scored);
  h.key(kBackKey);
  h.click(names::kOui);
  EXPECT_FALSE(h.host().challenge().running());
  EXPECT_EQ(h.readSaved(kResultsFile), counted);
  EXPECT_EQ(h.host().challenge().shareText(), share);
}

TEST(DefiAttempts, AClockBeforeTheFirstDayPlaysTheFirstDayAndItsResultReadsBack) {
  // A phone whose clock was reset (1970), or a date that is no date, from the page's clock.
  for (const Date clock :
       {Date{1970, 1, 1}, Date{2025, 12, 31}, Date{0, 0, 0}, Date{2026, 2, 30}}) {
    Harness h(withGameWords());
    h.host().openChallenge(clock);
    h.frames(2);
    const auto& attempt = h.host().challenge().attempt();
    EXPECT_EQ(attempt.day, 1) << clock.year << "-" << clock.month << "-" << clock.day;
    EXPECT_EQ(attempt.chapter, chapterOf(kFirstDay));
    playBest(h);
    const Results kept = loadResults(*makeDiskKeyValueFiles(h.saveDir(), h.dataDir()));
    EXPECT_EQ(kept.days.count(1), 1u) << h.readSaved(kResultsFile);
  }
  EXPECT_EQ(playableDate(Date{2026, 3, 16}), (Date{2026, 3, 16}));
}

// --- The welcome screen's button and the result card -----------------------------------------

std::vector<std::string> textsIn(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawItem& d : list.items)
    if (d.type == DrawItem::Type::Text) out.push_back(d.text);
  return out;
}

bool holds(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

TEST(DefiHost, TheCardRecallsTheLongestWordTheDealsHeldThatWasNotPlayed) {
  HarnessOptions o = withGameWords();
  o.effects = true;
  Harness h(o);
  h.host().openChallenge(date("2026-02-26"));  // deal 1: GUTINPERIOXOHASA
  h.frames(2);
  h.spell("PARTI");
  h.click(names::kFondAttack);
  h.waitReady();
  h.key(kBackKey);
  h.click(names::kOui);
  ASSERT_TRUE(h.host().resultShowing());
  const std::string missed = h.host().challengeMissed();
  EXPECT_GT(missed.size(), 5u);
  const auto card = textsIn(h.host().cardList());
  EXPECT_TRUE(holds(card, effects::kMissedLabel));
  EXPECT_TRUE(holds(card, missed));
  EXPECT_TRUE(holds(card, "PARTI"));
}

TEST(DefiHost, TheWelcomeButtonOpensTodaysFightAndTheCardSharesAndCloses) {
  Harness h(withGameWords());
  h.host().today = [] { return Date{2026, 3, 16}; };
  std::vector<std::string> shared;
  h.host().onShare = [&](const std::string& t) {
    shared.push_back(t);
    return std::string("Copi\xC3\xA9 !");
  };
  h.enter(names::kRoomAcceuil);
  h.frames(2);
  // The button is the host's, over the welcome screen only; the screen's entities are its own.
  EXPECT_TRUE(holds(textsIn(h.host().overlay()), kButtonLabel));
  for (Entity* e : h.game().entities()) EXPECT_EQ(e->name().find("defi"), std::string::npos);
  const auto entities = h.game().entities().size();
  const double x = kButton.centerX() * h.game().sx(1), y = kButton.centerY() * h.game().sy(1);
  h.down(x, y);
  h.frames(3);  // held: one press, one challenge
  EXPECT_EQ(h.game().screenName(), names::kRoomCombat);
  EXPECT_EQ(h.host().challenge().attempt().day, 75);
  EXPECT_EQ(h.state().numero, 0);  // the held press reached no box
  EXPECT_FALSE(holds(textsIn(h.host().overlay()), kButtonLabel));
  h.up();
  h.frames(1);
  while (h.game().screenName() == names::kRoomCombat) playBest(h);
  ASSERT_TRUE(h.host().resultShowing());
  ASSERT_TRUE(h.host().cardShowing());
  // The card holds the game back over the welcome screen, whose entities are as they were.
  const auto frame = h.game().frameCount();
  EXPECT_EQ(h.game().entities().size(), entities);
  const auto card = textsIn(h.host().cardList());
  EXPECT_TRUE(holds(card, kShareLabel));
  EXPECT_TRUE(holds(card, "Vaincu !"));
  EXPECT_TRUE(holds(card, h.host().challenge().attempt().result.longest));
  // Its buttons, in the card's own picture.
  const ResultCard boxes = resultCard(h.host().challenge(), h.host().challengeMissed(), "");
  h.down(boxes.share.centerX(), boxes.share.centerY());
  h.frames(3);
  h.up();
  h.frames(1);
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0], h.host().challenge().shareText());
  EXPECT_TRUE(holds(textsIn(h.host().cardList()), "Copi\xC3\xA9 !"));
  EXPECT_EQ(h.game().frameCount(), frame);
  h.down(boxes.close.centerX(), boxes.close.centerY());
  h.frames(2);
  EXPECT_FALSE(h.host().resultShowing());
  EXPECT_FALSE(h.game().pointerDown());  // the press that closed it reaches no game frame
  h.up();
  h.frames(2);
  EXPECT_GT(h.game().frameCount(), frame);
  EXPECT_EQ(h.game().screenName(), names::kRoomAcceuil);
  EXPECT_TRUE(holds(textsIn(h.host().overlay()), kButtonLabel));
}

}  // namespace
}  // namespace tivlo::defi
