#include "soak.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "combat/attack_pad.h"
#include "effects/effects.h"
#include "effects/settings.h"
#include "effects/switch_keys.h"
#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "state/game_state.h"
#include "state/names.h"
#include "tray/letter_box.h"
#include "tray/letters.h"
#include "tray/word_letter.h"
#include "tray/wordfinder.h"

namespace tivlo {

namespace {

namespace fs = std::filesystem;

std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A number as the script reader reads it back, to the last bit.
std::string number(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the save area holds that must never go backwards: the chapters unlocked and the scores.
struct Lasting {
  std::set<int> unlocked;
  std::size_t scores = 0;
};

class Soaker {
 public:
  explicit Soaker(const SoakOptions& o) : o_(o), rng_(mix(o.seed)) {
    dir_ = o.failureDir.empty()
               ? fs::temp_directory_path() /
                     ("tivlo-soak-" + std::to_string(o.seed) + "-" + std::to_string(::getpid()))
               : o.failureDir;
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_ / "area");
    area_ = dir_ / "area";
    // The word finder over the real dictionary, for the spells of real play.
    auto files = makeDiskKeyValueFiles(area_, sourceAssetsDir());
    finder_ = WordFinder::fromDictionary(*files, names::kDictFile);
  }

  SoakResult run() {
    try {
      while (r_.frames < o_.frames) oneRun();
      r_.ok = true;
      h_.reset();
      std::error_code ec;
      fs::remove_all(dir_, ec);
    } catch (const Failure& f) {
      r_.ok = false;
      r_.failure = f.what();
    }
    return r_;
  }

 private:
  // --- Runs and the recording -----------------------------------------------------------------

  void oneRun() {
    ++r_.runs;
    runSeed_ = mix(o_.seed * 1000003u + static_cast<std::uint64_t>(r_.runs));
    adverts_ = chance(0.6);
    // The save area as this run finds it, for the replay.
    std::error_code ec;
    fs::remove_all(dir_ / "save", ec);
    fs::copy(area_, dir_ / "save", fs::copy_options::recursive, ec);
    script_.close();
    script_.open(dir_ / "replay.txt", std::ios::trunc);
    pending_ = 0;
    runFrames_ = 0;
    inCombatYet_ = false;
    lastScreen_.clear();

    if (h_) advertsBefore_ += h_->ads.shows;
    h_.reset();
    HarnessOptions ho;
    ho.saveDir = area_;
    ho.dataDir = sourceAssetsDir();
    ho.seed = runSeed_;
    ho.effects = true;  // the game as it ships: the effects layer watches every frame
    h_ = std::make_unique<Harness>(ho);
    h_->ads.readyOnLoad = adverts_;
    h_->quit.answerYes = chance(0.5);
    script_ << "# soak seed " << o_.seed << ", run " << r_.runs << "\n";
    lasting_ = readLasting();
    screenChanged();

    while (r_.frames < o_.frames && runFrames_ < o_.framesPerRun) {
      if (h_->game().quitRequested()) {
        ++r_.quits;
        break;
      }
      act();
      script_.flush();
    }
    flush();
  }

  void flush() {
    if (pending_ > 0) script_ << "frames " << pending_ << "\n";
    pending_ = 0;
  }
  void down(double x, double y) {
    flush();
    h_->down(x, y);
    script_ << "down " << number(x) << " " << number(y) << "\n";
  }
  void move(double x, double y) {
    flush();
    h_->move(x, y);
    script_ << "move " << number(x) << " " << number(y) << "\n";
  }
  void up() {
    flush();
    h_->up();
    script_ << "up\n";
  }
  void keyDown() {
    flush();
    h_->keyDown(kBackKey);
    script_ << "keydown back\n";
  }
  void keyUp() {
    flush();
    h_->keyUp(kBackKey);
    script_ << "keyup back\n";
  }
  // Runs frames one at a time, checking the game after each; false once the run is over.
  bool frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (h_->game().quitRequested() || r_.frames >= o_.frames) return false;
      try {
        h_->frames(1);
      } catch (const std::exception& e) {
        fail(std::string("a handler threw: ") + e.what());
      }
      ++pending_;
      ++r_.frames;
      ++runFrames_;
      ++r_.framesOn[h_->game().screenName()];
      if (r_.frames == o_.failAtFrame) fail("the failure planted at this frame");
      check();
    }
    return true;
  }

  [[noreturn]] void fail(const std::string& what) {
    flush();
    script_ << "dump\n";
    script_.close();
    std::ofstream(dir_ / "expected.json") << h_->dump() << "\n";
    std::ostringstream out;
    out << "soak seed " << o_.seed << ", run " << r_.runs << ", frame " << runFrames_
        << " of the run (" << r_.frames << " in all), on " << h_->game().screenName() << ": "
        << what << "\n  replay: tivlo-sim --seed " << runSeed_ << " --save "
        << (dir_ / "save").string() << (adverts_ ? " --adverts " : " ")
        << (dir_ / "replay.txt").string() << "\n  (copy " << (dir_ / "save").string()
        << " first: the replay writes to it; the game"
        << " as the soak left it is in " << (dir_ / "expected.json").string() << ")";
    throw Failure(out.str());
  }

  // --- The invariants --------------------------------------------------------------------------

  void check() {
    Game& g = h_->game();
    const GameState& s = h_->state();
    auto expect = [&](bool ok, const std::string& what) {
      if (!ok) fail(what);
    };
    expect(s.chap >= 1 && s.chap <= 10, "chap is " + std::to_string(s.chap));
    expect(s.boost >= 0 && s.boost <= 5, "boost is " + std::to_string(s.boost));
    // Only adverts raise the shuffles above five, by one each.
    expect(s.melange >= 0 && s.melange <= 5 + advertsShown(),
           "melange is " + std::to_string(s.melange) + " after " + std::to_string(advertsShown()) +
               " adverts");
    expect(s.numero >= 0 && s.numero <= 16, "numero is " + std::to_string(s.numero));
    expect(s.poscase >= 0 && s.poscase <= 16, "poscase is " + std::to_string(s.poscase));
    expect(s.son == 0 || s.son == 3, "son is " + std::to_string(s.son));
    expect(s.pause == 0 || s.pause == 1, "pause is " + std::to_string(s.pause));
    expect(s.attack == 0 || s.attack == 1, "attack is " + std::to_string(s.attack));
    expect(s.tivlo_attack >= 0 && s.tivlo_attack <= 16,
           "tivlo_attack is " + std::to_string(s.tivlo_attack));
    expect(s.motniveau >= 0 && s.monscore >= 0 && s.nbrmottrouver >= 0, "a negative count");
    expect(s.tabmot.size() == static_cast<std::size_t>(s.nbrmottrouver) + 1,
           "tabmot holds " + std::to_string(s.tabmot.size() - 1) + " words, nbrmottrouver " +
               std::to_string(s.nbrmottrouver));

    const std::string& screen = g.screenName();
    if (screen == "roomcombat") {
      // The main game loads its bonus counts at its own fight's entry; a challenge fought first
      // leaves them unloaded (the challenge's counts are its own).
      if (!h_->host().challenge().running()) inCombatYet_ = true;
      checkWord();
    }
    if (screen != lastScreen_) {
      screenChanged();
    } else if (inCombatYet_ && runFrames_ % 32 == 0) {
      checkBonusFile();
    }
  }

  // The word, its length and the word letters agree; a box is empty exactly when a word letter
  // came from it.
  void checkWord() {
    const GameState& s = h_->state();
    std::array<LetterBox*, 17> boxes{};
    std::vector<WordLetter*> letters;
    for (Entity* e : h_->game().entities()) {
      if (auto* b = dynamic_cast<LetterBox*>(e); b && b->pos >= 1 && b->pos <= 16) {
        if (boxes[static_cast<std::size_t>(b->pos)])
          fail("two boxes of slot " + std::to_string(b->pos));
        boxes[static_cast<std::size_t>(b->pos)] = b;
      }
      if (auto* w = dynamic_cast<WordLetter*>(e)) letters.push_back(w);
    }
    for (int slot = 1; slot <= 16; ++slot)
      if (!boxes[static_cast<std::size_t>(slot)]) fail("no box for slot " + std::to_string(slot));
    if (static_cast<int>(s.mot.size()) != s.numero)
      fail("mot \"" + s.mot + "\" and numero " + std::to_string(s.numero));
    if (static_cast<int>(letters.size()) != s.numero)
      fail(std::to_string(letters.size()) + " word letters for numero " + std::to_string(s.numero));
    for (char c : s.mot)
      if (c < 'A' || c > 'Z') fail("mot \"" + s.mot + "\" holds a character outside A-Z");
    std::array<bool, 17> place{}, from{};
    for (const WordLetter* w : letters) {
      const std::string where = "word letter " + w->name() + " num " + std::to_string(w->num) +
                                " pos " + std::to_string(w->pos);
      if (w->num < 1 || w->num > s.numero || place[static_cast<std::size_t>(w->num)])
        fail(where + ": its place is not one of 1.." + std::to_string(s.numero) + " once");
      place[static_cast<std::size_t>(w->num)] = true;
      if (s.mot[static_cast<std::size_t>(w->num - 1)] != w->letter())
        fail(where + ": mot is \"" + s.mot + "\"");
      if (w->pos < 1 || w->pos > 16 || from[static_cast<std::size_t>(w->pos)])
        fail(where + ": its box is not one of 1..16 once");
      from[static_cast<std::size_t>(w->pos)] = true;
      if (letterOfBoxImage(boxes[static_cast<std::size_t>(w->pos)]->dealtImage) != w->letter())
        fail(where + ": its box was dealt " + boxes[static_cast<std::size_t>(w->pos)]->dealtImage);
    }
    for (int slot = 1; slot <= 16; ++slot) {
      const LetterBox& b = *boxes[static_cast<std::size_t>(slot)];
      const bool empty = b.image == kEmptyBoxImage;
      if (empty != from[static_cast<std::size_t>(slot)])
        fail("box " + std::to_string(slot) +
             (empty ? " is empty with no word letter from it"
                    : " is full with its letter in the word"));
      if (!empty && b.image != b.dealtImage)
        fail("box " + std::to_string(slot) + " shows " + b.image + " but was dealt " +
             b.dealtImage);
      if (letterOfBoxImage(b.dealtImage) == 0)
        fail("box " + std::to_string(slot) + " was dealt no letter: " + b.dealtImage);
    }
  }

  int advertsShown() const { return advertsBefore_ + (h_ ? h_->ads.shows : 0); }

  Lasting readLasting() {
    Lasting l;
    auto files = makeDiskKeyValueFiles(area_, {});
    files->open(names::kChapFile);
    for (int c = 2; c <= 10; ++c)
      if (files->readText(names::kChapSection, names::chapKey(c), names::kLock) != names::kLock)
        l.unlocked.insert(c);
    files->close();
    l.scores = makeDiskHighScores(area_)->entries().size();
    return l;
  }

  // The saved files hold the bonus counts of the moment, once the run has loaded them.
  void checkBonusFile() {
    if (h_->host().challenge().running()) return;  // the challenge's counts are its own
    auto files = makeDiskKeyValueFiles(area_, {});
    files->open(names::kBonusFile);
    const int boost =
        names::decodeCount(files->readText(names::kBonusSection, names::kBoostKey, ""));
    const int tri =
        names::decodeCount(files->readText(names::kBonusSection, names::kShuffleKey, ""));
    files->close();
    const GameState& s = h_->state();
    if (boost != s.boost || tri != s.melange)
      fail("bonus.ini holds boost " + std::to_string(boost) + ", tri " + std::to_string(tri) +
           " while the game holds " + std::to_string(s.boost) + " and " +
           std::to_string(s.melange));
  }

  void screenChanged() {
    const std::string now = h_->game().screenName();
    const std::string before = lastScreen_;
    lastScreen_ = now;
    if (inCombatYet_) checkBonusFile();
    // No chapter locks again, no score is lost (the table keeps its ten best).
    const Lasting l = readLasting();
    for (int c : lasting_.unlocked)
      if (!l.unlocked.count(c)) fail("chapter " + std::to_string(c) + " is locked again");
    if (l.scores < lasting_.scores) fail("the high-score table lost entries");
    if (now == "roomcontinuer") {
      const int c = h_->state().chap;
      if (c >= 1 && c <= 9 && !l.unlocked.count(c + 1))
        fail("chapter " + std::to_string(c) + " cleared, chapter " + std::to_string(c + 1) +
             " still locked");
      if (l.scores < std::min<std::size_t>(lasting_.scores + 1, kHighScoreKeep))
        fail("the cleared chapter's score is not in the table");
    }
    if (before == "roomcombat" && (now == "roomcontinuer" || now == "roomfin" || now == "roomover"))
      r_.wordsPlayed += h_->state().nbrmottrouver;
    lasting_ = l;
  }

  // --- The input -------------------------------------------------------------------------------

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::pair<double, double> randomPoint() {
    Game& g = h_->game();
    const double w = g.overlayWidth(), hgt = g.overlayHeight();
    return {std::uniform_real_distribution<double>(-20, w + 20)(rng_),
            std::uniform_real_distribution<double>(-20, hgt + 20)(rng_)};
  }
  // The centre of an entity on screen, shown or hidden, or a random point when there is none.
  std::pair<double, double> randomTarget() {
    auto all = h_->game().entities();
    if (all.empty() || chance(0.15)) return randomPoint();
    return h_->centre(*all[static_cast<std::size_t>(between(0, static_cast<int>(all.size()) - 1))]);
  }

  void tapAt(std::pair<double, double> p, int held = 1) {
    down(p.first, p.second);
    frames(held);
    up();
    frames(between(0, 2));
  }

  void act() {
    // Now and then the player changes temper: wild, or playing for real.
    if (--temperLeft_ <= 0) {
      temperLeft_ = between(50, 400);
      const std::array<double, 3> tempers{0.0, 0.35, 0.8};
      playing_ = tempers[static_cast<std::size_t>(between(0, 2))];
    }
    const bool combat = h_->game().screenName() == "roomcombat";
    if (combat && chance(playing_)) return playWord();
    const int roll = between(0, 99);
    if (roll < 38) return tapAt(randomTarget());
    if (roll < 50) return tapAt(randomTarget(), between(2, 120));  // a long hold
    if (roll < 64) {  // a slide across the screen, over entities and between them
      auto p = randomTarget();
      down(p.first, p.second);
      for (int k = between(1, 8); k > 0; --k) {
        if (!frames(between(1, 8))) return;
        p = randomTarget();
        move(p.first, p.second);
      }
      frames(between(1, 4));
      up();
      frames(1);
      return;
    }
    if (roll < 70) {  // the back key, tapped or held, sometimes with the pointer down too
      const bool pointer = chance(0.2);
      if (pointer) {
        auto p = randomTarget();
        down(p.first, p.second);
      }
      keyDown();
      frames(between(1, 25));
      keyUp();
      if (pointer) up();
      frames(between(0, 3));
      return;
    }
    if (roll < 80) {  // quick taps, pointer up and down on consecutive frames
      for (int k = between(2, 6); k > 0; --k) {
        auto p = randomTarget();
        down(p.first, p.second);
        if (!frames(1)) return;
        up();
      }
      frames(1);
      return;
    }
    if (roll < 82) return switchExtra();
    frames(between(1, 60));  // the player looks away
  }

  // One of the words' extras turned on or off at the desk (F6, F7, F8), wherever the game is:
  // the layer's choice is in its settings file at once, and the game goes on.
  void switchExtra() {
    static constexpr std::array<const char*, 3> kKeys{"F6", "F7", "F8"};
    const char* key = kKeys[static_cast<std::size_t>(between(0, 2))];
    flush();
    effects::Layer* layer = h_->effects();
    if (!layer) fail("no effects layer");
    layer->toggle(*effects::switchForKey(key));
    script_ << "switch " << key << "\n";
    auto files = makeDiskKeyValueFiles(area_, {});
    if (effects::loadSettings(*files) != layer->settings())
      fail(std::string("after ") + key + ", reglages.cfg does not hold the layer's choices");
    frames(between(0, 3));
  }

  // A real word: the letters on the boxes, one of the best words they spell, box by box, then
  // the attack pad once the hero is back.
  void playWord() {
    Game& g = h_->game();
    if (h_->state().numero > 0 && chance(0.5)) {
      // Take the word back first, from a random letter of it.
      const int from = between(1, h_->state().numero);
      for (Entity* e : g.entities())
        if (auto* w = dynamic_cast<WordLetter*>(e); w && w->num == from) {
          tapAt(h_->centre(*w));
          break;
        }
      return;
    }
    std::string letters;
    for (int slot = 1; slot <= 16; ++slot)
      if (LetterBox* b = boxOfSlot(g, slot); b && b->full()) letters += letterOfBoxImage(b->image);
    const auto words = finder_.best(letters, 12);
    if (words.empty()) return tapAt(h_->centre(h_->entity("bonusmelanger")));
    const std::string& word =
        words[static_cast<std::size_t>(between(0, static_cast<int>(words.size()) - 1))];
    for (char c : word) {
      if (g.screenName() != "roomcombat") return;
      LetterBox* found = nullptr;
      for (int slot = 1; slot <= 16 && !found; ++slot)
        if (LetterBox* b = boxOfSlot(g, slot); b && b->full() && letterOfBoxImage(b->image) == c)
          found = b;
      if (!found) return;  // the letters changed under the fingers (a shuffle, an attack)
      tapAt(h_->centre(*found));
    }
    for (int n = 0; n < 200 && g.screenName() == "roomcombat" && h_->state().attack == 0; ++n)
      if (!frames(1)) return;
    if (g.screenName() != "roomcombat") return;
    if (chance(0.3) && h_->state().boost > 0) tapAt(h_->centre(h_->entity("bonusforce")));
    if (g.screenName() == "roomcombat") tapAt(h_->centre(h_->entity("fondattack")));
  }

  const SoakOptions& o_;
  std::mt19937_64 rng_;
  fs::path dir_, area_;
  WordFinder finder_;
  std::unique_ptr<Harness> h_;
  SoakResult r_;
  std::ofstream script_;
  int pending_ = 0;
  std::uint64_t runFrames_ = 0;
  std::uint64_t runSeed_ = 0;
  bool adverts_ = false;
  int advertsBefore_ = 0;
  bool inCombatYet_ = false;
  std::string lastScreen_;
  Lasting lasting_;
  int temperLeft_ = 0;
  double playing_ = 0;
};

}  // namespace

SoakResult soak(const SoakOptions& options) {
  Soaker s(options);
  return s.run();
}

}  // namespace tivlo
