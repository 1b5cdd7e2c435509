// A whole game, and the frames of a real fight, headless.
//
// - WholeRunFromLaunch: tivlo-sim --autoplay --skill best --seed 1 from launch to roomfin, with
//   everything the run costs: the harness, the real dictionary, the player's word finder (built
//   from the dictionary at each run) and every frame of the ten chapters. Goal: under 2 s of CPU.
//   Counters: frames of the run and the process's peak resident memory (VmHWM).
// - CombatFrame: the logic time (thread CPU) of single frames of a fight in chapter 5 played as
//   a quick player would: taps that spell the longest word box by box (each a new press, so a
//   dictionary lookup), the attack pad once the hero is back, the shuffle when the letters are
//   poor, and the frames in between. Each repetition is one frame; the aggregates give the
//   median, the 99th percentile and the slowest frame over 5,000 frames.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "combat/attack_pad.h"
#include "combat/bonus.h"
#include "combat/monsters.h"
#include "runtime/game.h"
#include "runtime/numbers.h"
#include "sim/autoplay.h"
#include "sim/harness.h"
#include "state/names.h"
#include "tray/letter_box.h"
#include "tray/letters.h"
#include "tray/wordfinder.h"

namespace {

using namespace tivlo;

// The process's peak resident memory so far, in MiB (VmHWM of /proc/self/status).
double peakMiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtod(line + 6, nullptr);
  std::fclose(f);
  return kib / 1024.0;
}

void WholeRunFromLaunch(benchmark::State& st) {
  std::uint64_t frames = 0;
  for (auto _ : st) {
    AutoplayOptions o;
    o.seed = 1;
    const AutoplayResult r = autoplay(o);
    if (!r.ok) {
      st.SkipWithError(r.error.c_str());
      break;
    }
    frames = r.frames;
  }
  st.counters["frames"] = static_cast<double>(frames);
  st.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(WholeRunFromLaunch)->Unit(benchmark::kMillisecond)->Iterations(5);

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A fight that goes on for as long as it is asked to: the player's inputs are planned between
// frames, and only the frames themselves are timed.
class Fight {
 public:
  Fight() {
    HarnessOptions o;
    o.dataDir = builtAssetsDir();
    h_ = std::make_unique<Harness>(o);
    h_->ads.readyOnLoad = true;
    // As the desktop game does at launch: the dictionary's index is built before the first
    // frame, not in the first word check.
    h_->game().files().prefetch(names::kDictFile);
    auto files = makeDiskKeyValueFiles({}, builtAssetsDir());
    finder_ = WordFinder::fromDictionary(*files, names::kDictFile);
  }

  double timedFrame() {
    if (queue_.empty()) plan();
    const Input in = queue_.front();
    queue_.pop_front();
    const double t0 = threadSeconds();
    h_->game().frame(in);
    return threadSeconds() - t0;
  }

 private:
  Game& game() { return h_->game(); }

  void tap(const Entity& e) {
    const auto [x, y] = h_->centre(e);
    Input down;
    down.pointerDown = true;
    down.x = x;
    down.y = y;
    queue_.push_back(down);
    queue_.push_back(Input{});
  }

  void plan() {
    if (game().screenName() != "roomcombat") {
      // A new fight in chapter 5, with bonuses to spend (not timed).
      h_->state().chap = 5;
      h_->enter("roomcombat");
    }
    GameState& s = h_->state();
    if (s.numero == 0) {
      std::string letters;
      for (int slot = 1; slot <= 16; ++slot)
        if (LetterBox* b = boxOfSlot(game(), slot); b && b->full())
          letters += letterOfBoxImage(b->image);
      const auto words = finder_.best(letters, 1);
      auto* shuffle = game().findAs<ShuffleButton>("bonusmelanger");
      if ((words.empty() || words.front().size() < 8) && s.melange > 0 && shuffle &&
          shuffle->tempsclick >= kShuffleCoolDown) {
        tap(*shuffle);
        return;
      }
      if (!words.empty()) {
        std::vector<bool> used(17, false);
        for (char c : words.front()) {
          for (int slot = 1; slot <= 16; ++slot) {
            LetterBox* b = boxOfSlot(game(), slot);
            if (b && !used[static_cast<std::size_t>(slot)] && b->full() &&
                letterOfBoxImage(b->image) == c) {
              used[static_cast<std::size_t>(slot)] = true;
              tap(*b);
              break;
            }
          }
        }
        return;
      }
    }
    const auto* m = dynamic_cast<const Monster*>(game().findFamily("monstre"));
    const bool monsterReady = m && approxGt(m->vie, 0) && (m->rotation != 0 || m->attack == 0);
    if (s.attack == 1 && monsterReady) {
      if (Entity* pad = game().find("fondattack")) tap(*pad);
      return;
    }
    queue_.push_back(Input{});  // waiting for the hero, or for the next monster
  }

  std::unique_ptr<Harness> h_;
  WordFinder finder_;
  std::deque<Input> queue_;
};

double percentile(const std::vector<double>& v, double p) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  const std::size_t i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(s.size()))) - 1;
  return s[std::min(i, s.size() - 1)];
}

void CombatFrame(benchmark::State& st) {
  static Fight fight;
  for (auto _ : st) st.SetIterationTime(fight.timedFrame());
}
BENCHMARK(CombatFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(5000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return percentile(v, 0.99); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
      return *std::max_element(v.begin(), v.end());
    });

}  // namespace
