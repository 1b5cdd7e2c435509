#include "sim/autoplay.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "combat/attack_pad.h"
#include "combat/bonus.h"
#include "combat/hero.h"
#include "combat/monsters.h"
#include "runtime/numbers.h"
#include "sim/harness.h"
#include "state/game_state.h"
#include "state/names.h"
#include "state/rules.h"
#include "state/sounds.h"
#include "tray/letter_box.h"
#include "tray/letters.h"
#include "tray/word_letter.h"
#include "tray/wordfinder.h"

namespace tivlo {

std::optional<Skill> skillFromName(std::string_view name) {
  if (name == "best") return Skill::Best;
  if (name == "good") return Skill::Good;
  if (name == "casual") return Skill::Casual;
  return std::nullopt;
}

const char* skillName(Skill s) {
  switch (s) {
    case Skill::Best:
      return "best";
    case Skill::Good:
      return "good";
    case Skill::Casual:
      return "casual";
  }
  return "?";
}

std::string describe(const ChapterReport& c) {
  std::ostringstream out;
  out << "chapter " << c.chapter << ": " << c.words << " words (" << c.letters
      << " letters), score " << c.score << ", lives lost " << c.livesLost << ", " << c.frames
      << " frames -> " << c.outcome;
  return out.str();
}

namespace {

// How the player of each skill treats the letters and the bonuses.
struct Habits {
  std::size_t shuffleBelow;  // shuffles when the letters spell nothing this long
  std::size_t boostFrom;     // lights a boost before a word this long
  int thinkMin, thinkMax;    // frames spent finding a word in fresh letters
};

Habits habitsOf(Skill s) {
  switch (s) {
    case Skill::Best:
      return {8, 10, 0, 0};
    case Skill::Good:
      return {7, 9, 10, 45};
    case Skill::Casual:
      return {6, 8, 20, 60};
  }
  return {8, 10, 0, 0};
}

// A monster that stands up this many frames before the hero's run reaches it has taken no more
// than a few steps: they meet past the middle, and the blow lands.
constexpr int kTiltSlack = 4;

// Frames that any one wait may take before the run is declared stuck.
constexpr int kStuck = 5000;

class Player {
 public:
  Player(Harness& h, const AutoplayOptions& o)
      : h_(h), o_(o), habits_(habitsOf(o.skill)), rng_(o.seed ^ 0xA5A5'0F0F'1234'5678ull) {}

  AutoplayResult run() {
    AutoplayResult r;
    try {
      play(r);
    } catch (const std::exception& e) {
      r.ok = false;
      r.error = e.what();
    }
    r.lastScreen = h_.game().screenName();
    r.frames = h_.game().frameCount();
    r.sounds = h_.audio.named;
    return r;
  }

 private:
  Game& game() { return h_.game(); }
  const std::string& screen() { return h_.game().screenName(); }

  void idle(int n = 1) {
    h_.up();
    h_.frames(n);
  }
  // A tap of its own: down for one frame, then up for one, so the next tap is a new press.
  void click(const std::string& name) {
    h_.tap(name);
    h_.frames(1);
  }
  void checkBudget() {
    if (game().frameCount() >= o_.maxFrames)
      throw std::runtime_error("no end after " + std::to_string(o_.maxFrames) + " frames, on " +
                               screen());
  }

  void play(AutoplayResult& r) {
    int target = 1;  // the chapter to choose on the chapter screen
    std::string last;
    for (;;) {
      checkBudget();
      const std::string now = screen();
      if (now != last) {
        if (last == names::kRoomCombat) closeChapter(r, now);
        if (now == names::kRoomCombat) openChapter();
        last = now;
      }
      if (now == names::kRoomIntro) {
        waitFor([&] { return h_.entity(names::kContinuerAcc).visible; });
        click(names::kContinuerAcc);
      } else if (now == names::kRoomAcceuil) {
        click(names::kStart);
      } else if (now == names::kRoomChapritre) {
        click(names::numberedKind(names::kBoutonChap, target));
        if (screen() == names::kRoomChapritre)
          throw std::runtime_error("chapter " + std::to_string(target) + " did not open");
      } else if (now == names::kRoomCombat) {
        turn();
      } else if (now == names::kRoomContinuer) {
        click(names::kOuiContinuer);
      } else if (now == names::kRoomFin) {
        r.ok = r.error.empty();
        return;
      } else if (now == names::kRoomOver) {
        ++r.gameOvers;
        target = h_.state().chap;
        if (o_.skill == Skill::Best) {
          r.error = "game over in chapter " + std::to_string(target) + " at the best skill";
          return;
        }
        if (r.gameOvers > o_.maxGameOvers) {
          r.error = std::to_string(r.gameOvers) + " games lost";
          return;
        }
        click(names::kRetourAcceuil);
      } else {
        throw std::runtime_error("the autoplayer does not expect the screen " + now);
      }
    }
  }

  template <class Done>
  void waitFor(Done done) {
    const std::string from = screen();
    for (int n = 0; !done(); ++n) {
      if (n > kStuck) throw std::runtime_error("stuck on " + from);
      idle();
      if (screen() != from) return;
    }
  }

  // --- One chapter ---------------------------------------------------------------------------

  void openChapter() {
    current_ = ChapterReport{};
    current_.chapter = h_.state().chap;
    chapterStart_ = game().frameCount();
    strikesAtStart_ = h_.audio.timesPlayed(names::kSoundCoupSutTivlo);
  }

  void closeChapter(AutoplayResult& r, const std::string& outcome) {
    const GameState& s = h_.state();
    current_.words = s.nbrmottrouver;
    current_.letters = 0;
    for (std::size_t i = 1; i < s.tabmot.size(); ++i)
      current_.letters += static_cast<int>(s.tabmot[i].size());
    current_.score = s.monscore;
    current_.livesLost = h_.audio.timesPlayed(names::kSoundCoupSutTivlo) - strikesAtStart_;
    current_.frames = game().frameCount() - chapterStart_;
    current_.outcome = outcome;
    r.chapters.push_back(current_);
    if (o_.log) *o_.log << describe(current_) << '\n';
  }

  std::string boxLetters() {
    std::string letters;
    for (int slot = 1; slot <= kTraySlots; ++slot)
      if (LetterBox* box = boxOfSlot(game(), slot); box && box->full())
        letters += letterOfBoxImage(box->image);
    return letters;
  }

  // The word this player spells from the letters, or "" when they spell nothing.
  std::string choose(const std::vector<std::string>& words) {
    if (words.empty()) return {};
    const std::size_t longest = words.front().size();
    std::size_t lo = 3, hi = longest;
    switch (o_.skill) {
      case Skill::Best:
        return words.front();
      case Skill::Good:
        lo = longest > 6 ? longest - 3 : 3;
        hi = longest > 3 ? longest - 1 : longest;
        break;
      case Skill::Casual:
        lo = longest > 7 ? longest - 5 : 3;
        hi = longest > 5 ? longest - 3 : longest;
        break;
    }
    std::vector<const std::string*> pick;
    for (const auto& w : words)
      if (w.size() >= lo && w.size() <= hi) pick.push_back(&w);
    if (pick.empty()) return words.front();
    return *pick[below(pick.size())];
  }

  // A choice among n, the same with every standard library (their distributions differ).
  std::size_t below(std::size_t n) { return n <= 1 ? 0 : static_cast<std::size_t>(rng_() % n); }

  bool lampLit() {
    const Entity* lamp = game().find(names::kVoyantBoost);
    return lamp && lamp->image == kLampOn;
  }
  bool shuffleReady() {
    const auto* b = game().findAs<ShuffleButton>(names::kBonusMelanger);
    return b && b->tempsclick >= kShuffleCoolDown;
  }
  // Whether the hero's run would reach the monster where it stands. A sensible player never
  // sends him at a monster that is running at him (they would meet short of the middle), nor
  // at a fallen one (a blow only puts off its fall); a tilted monster is fair game while its
  // tilt outlasts the run.
  bool safeToAttack() {
    auto* m = dynamic_cast<Monster*>(game().findFamily(names::kMonstre));
    auto* hero = game().findAs<Hero>(names::kTivloRepos);
    if (!m || !hero) return true;
    if (approxLe(m->vie, 0)) return false;
    if (m->rotation != kTiltedMonster) return m->attack == 0;
    const auto hb = game().extent(*hero), mb = game().extent(*m);
    if (!hb || !mb) return true;
    const double step = game().sx(hero->vitesse);
    const double gap = mb->left - hb->right;
    const int reach = gap <= 0 || step <= 0 ? 1 : static_cast<int>(gap / step) + 1;
    return m->tempsredresse + kTiltSlack >= reach;
  }
  bool padActive() {
    const auto* pad = game().findAs<AttackPad>(names::kFondAttack);
    return pad && pad->image == kPadActive;
  }

  // One step of the fight: spell the next word, or wait for the hero, or play the word.
  void turn() {
    GameState& s = h_.state();
    if (s.numero == 0) {
      // Only the best skill needs no more than the longest words.
      const std::size_t wanted = o_.skill == Skill::Best ? 1 : 5000;
      if (habits_.thinkMax > 0 && !thought_) {
        idle(habits_.thinkMin +
             static_cast<int>(
                 below(static_cast<std::size_t>(habits_.thinkMax - habits_.thinkMin) + 1)));
        thought_ = true;
        return;
      }
      const auto words = finder().best(boxLetters(), wanted);
      const std::size_t longest = words.empty() ? 0 : words.front().size();
      if (longest < habits_.shuffleBelow && s.melange > 0) {
        if (shuffleReady()) {
          click(names::kBonusMelanger);
          thought_ = false;  // fresh letters to think about
          return;
        }
        if (longest == 0) {
          idle();  // nothing to spell: wait for the shuffle's cool-down
          return;
        }
      }
      const std::string word = choose(words);
      if (word.empty())
        throw std::runtime_error("the letters " + boxLetters() + " spell no word, no shuffle left");
      if (s.boost > 0 && !lampLit() && (word.size() >= habits_.boostFrom || s.boost >= 5))
        click(names::kBonusForce);
      spell(word);
      thought_ = false;
      if (screen() != names::kRoomCombat) return;
    }
    waitFor([&] { return s.attack == 1 && safeToAttack(); });
    if (screen() != names::kRoomCombat) return;
    if (padActive()) {
      click(names::kFondAttack);
    } else {
      // A word the check did not take: give its letters back and choose again.
      click(firstWordLetter());
    }
  }

  // The first word letter as the harness names it ("mine#2" for the second E on screen).
  // Taps, for each letter of the word, the lowest full box that holds it; stops when the
  // fight ends under the player's fingers.
  void spell(const std::string& word) {
    for (char c : word) {
      if (screen() != names::kRoomCombat) return;
      LetterBox* found = nullptr;
      for (int slot = 1; slot <= kTraySlots && !found; ++slot)
        if (LetterBox* box = boxOfSlot(game(), slot);
            box && box->full() && letterOfBoxImage(box->image) == c)
          found = box;
      if (!found) throw std::runtime_error("no box holds the " + std::string(1, c) + " of " + word);
      click(found->name());
    }
  }

  std::string firstWordLetter() {
    for (Entity* e : game().entities()) {
      auto* w = dynamic_cast<WordLetter*>(e);
      if (!w || w->num != 1) continue;
      int nth = 0;
      for (Entity* o : game().entities()) {
        if (o->name() == w->name()) ++nth;
        if (o == w) break;
      }
      return w->name() + "#" + std::to_string(nth);
    }
    throw std::runtime_error("no word letter to take back");
  }

  const WordFinder& finder() {
    if (!finder_) finder_.emplace(WordFinder::fromDictionary(game().files(), names::kDictFile));
    return *finder_;
  }

  Harness& h_;
  const AutoplayOptions& o_;
  Habits habits_;
  std::mt19937_64 rng_;
  std::optional<WordFinder> finder_;
  bool thought_ = false;  // the thinking time for the letters on the boxes is spent
  ChapterReport current_;
  std::uint64_t chapterStart_ = 0;
  int strikesAtStart_ = 0;
};

}  // namespace

AutoplayResult autoplay(const AutoplayOptions& options) {
  HarnessOptions ho;
  ho.saveDir = options.saveDir;
  ho.dataDir = options.dataDir.empty() ? builtAssetsDir() : options.dataDir;
  ho.seed = options.seed;
  Harness h(ho);
  h.ads.readyOnLoad = options.adverts;
  Player p(h, options);
  return p.run();
}

}  // namespace tivlo
