// Le Défi du jour: the same fight for every player each day. The day's chapter follows the
// weekday (the easiest on Monday, the hardest on Sunday); deal k of day N is dealt from a seed
// made of N and k alone, so every player on every platform gets the same letters whatever
// they played before; everyone starts with the same two shuffles and two boosts; no advert
// shows and none rewards.
//
// The game plays its own rules unchanged: the challenge only stands between the game and the
// platform's services. While it runs, the game's saved files are a save area of the
// challenge's own, in memory (so the player's chap.ini, bonus.ini, letre.ini and high scores
// are never read or written: nothing is unlocked, no score enters the table), its high-score
// table is a throwaway one, its random source is reseeded at the start of every deal (the deal
// opens letre.ini once, first of all), and its advert service never has one ready. The
// dictionary is still read from the game's data files.
//
// The first attempt of a day counts; later ones are played for fun and change nothing. The
// result so far is in the results file after every word, so that closing the app ends the
// attempt with it; the quit prompt ends it too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "defi/calendar.h"
#include "defi/results.h"
#include "runtime/game.h"
#include "runtime/highscores.h"
#include "runtime/null_services.h"
#include "state/game_state.h"

namespace tivlo::defi {

// The chapter of each weekday, Monday first.
inline constexpr int kChapterOfWeekday[7] = {1, 3, 4, 6, 7, 9, 10};
constexpr int chapterOf(Date d) { return kChapterOfWeekday[weekday(d)]; }
// The seed of deal k (1 for the first deal of the fight) of day N.
std::uint64_t dealSeed(long long day, int deal);

struct Attempt {
  Date date;
  long long day = 0;
  int chapter = 1;
  int deals = 0;        // deals made so far; the one on screen is deal `deals`
  bool scored = false;  // the day's first attempt, the one that counts
  bool running = false;
  DayResult result;  // so far, then final
};

class Challenge {
 public:
  // platform: the services the game runs on outside the challenge (any left null stands for
  // a do-nothing one); results go to the platform's save area.
  explicit Challenge(const Ports& platform);
  ~Challenge();
  Challenge(const Challenge&) = delete;
  Challenge& operator=(const Challenge&) = delete;

  // The services the game must be built with; audio, the quit dialog and the display are the
  // platform's as they are.
  Ports ports();

  // Starts the attempt of that date: the game's record is put aside, the services switch to
  // the challenge's own and `chap` is set to the day's chapter. The caller then enters the combat
  // screen. Nothing when an attempt runs already.
  void begin(Game& g, Date date);
  // After every game frame: keeps the result so far (in the results file when it counts).
  // True on the frame the attempt ended (the game left the combat screen: cleared, lost or
  // left); the services are the platform's again from then on, the game's record is the one
  // put aside, and the caller takes the game back to the welcome screen.
  bool watch(Game& g);

  bool running() const { return attempt_.running; }
  // Whether a challenge was opened in this run (the dump shows the last one).
  bool opened() const { return opened_; }
  const Attempt& attempt() const { return attempt_; }
  // The results file as it was read at the last begin, with the counted attempt in it.
  const Results& results() const { return results_; }
  // The day's counted result and the streak after it: what the player shares. For a replay,
  // the result of the day's first attempt.
  const DayResult* counted() const;
  int streak() const { return results_.currentStreak(attempt_.day); }
  // The share text of the day's counted result; "" when the day has none.
  std::string shareText() const;

 private:
  class Files;
  class Scores;
  class Dealer;
  class NoAdverts;
  void take(Game& g);
  void save();
  void newDeal();
  KeyValueFiles& resultsFiles();

  NullServices none_;
  Ports platform_;
  std::unique_ptr<Files> files_;
  std::unique_ptr<Scores> scores_;
  std::unique_ptr<Dealer> random_;
  std::unique_ptr<NoAdverts> ads_;
  Attempt attempt_;
  Results results_;
  GameState mainGame_;  // the main game's record, while the challenge plays on its own
  bool opened_ = false;
};

}  // namespace tivlo::defi
