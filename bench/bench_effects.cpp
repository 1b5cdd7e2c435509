// What the effects layer adds to a logic frame of a fight: the frame through the host loop
// without the layer (/0) and with it (/1), the layer watching the game, touching up its picture
// and drawing its own texts. The fight has a letter on the word row, nine words played to lay
// out again, the score and a hint held (the refusal made before the loop fades after its first
// 45 frames).
#include <benchmark/benchmark.h>

#include <memory>

#include "host/host.h"
#include "sim/harness.h"
#include "state/game_state.h"

namespace {

using namespace tivlo;

void CombatFrameThroughTheHost(benchmark::State& st) {
  HarnessOptions o;
  o.dataDir = builtAssetsDir();
  o.effects = st.range(0) == 1;
  Harness h(o);
  h.state().chap = 1;
  h.enter("roomcombat");
  h.frames(40);
  GameState& s = h.state();
  for (int i = 0; i < 9; ++i) s.tabmot.push_back("AVENTURES");
  s.nbrmottrouver = 9;
  h.tap("casevid1");
  h.tap("fondattack");
  const Input idle;
  for (auto _ : st) {
    h.host().frame(idle);
    benchmark::DoNotOptimize(h.host().gameList().items.size());
    benchmark::DoNotOptimize(h.host().overlay().items.size());
  }
}
BENCHMARK(CombatFrameThroughTheHost)->Arg(0)->Arg(1);

}  // namespace
