// The frame on the combat screen and the start-up of the desktop game.
//
// - CombatFrameLogic: one logic frame of a fight (the game's rules, no drawing).
// - CombatFrameDrawn/SCALE: one logic frame plus drawing it offscreen with SDL's software
//   renderer at SCALE times the design size (a window renders on the GPU, so this is the dearer
//   case); the art and texts are rasterised once and cached, as in the window.
// - StartupToFirstFrame: from nothing to the first drawn frame, as the desktop game starts: the
//   disk services, the game registered and started (the story screen, which starts the main
//   music: decoded here on SDL's dummy audio device), one logic frame, the first picture drawn
//   with every image of it rasterised afresh. Opening the window itself is not counted. /1 with
//   the sound, /0 without an audio device.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/setup.h"
#include "runtime/doubles.h"
#include "runtime/game.h"
#include "runtime/highscores.h"
#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "state/game_state.h"
#include "state/rules.h"

#ifdef TIVLO_BENCH_DESKTOP
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "desktop_test_util.h"
#include "game/house_ads.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/view.h"
#endif

namespace {

using namespace tivlo;

// A fight in chapter 1 with its letters dealt and a word spelt, the monster waiting.
std::unique_ptr<Harness> fight() {
  HarnessOptions o;
  o.dataDir = builtAssetsDir();
  auto h = std::make_unique<Harness>(o);
  h->state().chap = 1;
  h->enter("roomcombat");
  h->frames(40);
  return h;
}

void CombatFrameLogic(benchmark::State& st) {
  auto h = fight();
  const Input idle;
  for (auto _ : st) {
    h->game().frame(idle);
    benchmark::DoNotOptimize(h->game().drawList().items.size());
  }
}
BENCHMARK(CombatFrameLogic);

#ifdef TIVLO_BENCH_DESKTOP

const std::filesystem::path kData = TIVLO_BUILD_ASSETS;

using desktop::testing::Canvas;
using desktop::testing::SdlUp;

void CombatFrameDrawn(benchmark::State& st) {
  SdlUp sdl;
  const int scale = static_cast<int>(st.range(0));
  Canvas out(640 * scale, 1136 * scale);
  auto h = fight();
  desktop::Painter painter(out.renderer, kData, h->game().images());
  const desktop::View view = desktop::View::fit(640.0 * scale, 1136.0 * scale, 640, 1136);
  const Input idle;
  for (auto _ : st) {
    h->game().frame(idle);
    painter.drawGame(h->game().drawList(), view);
    SDL_RenderFlush(out.renderer);
    painter.endFrame();
  }
}
BENCHMARK(CombatFrameDrawn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// withSound 0: no audio device (the recording double), to tell the sound's share from the rest.
void StartupToFirstFrame(benchmark::State& st) {
  SdlUp sdl;
  const bool withSound = st.range(0) != 0;
  Canvas out(640, 1136);
  const auto save = std::filesystem::temp_directory_path() / "tivlo-bench-startup";
  std::filesystem::create_directories(save);
  for (auto _ : st) {
    auto files = makeDiskKeyValueFiles(save, kData);
    auto scores = makeDiskHighScores(save);
    StdRandom random(1);
    std::unique_ptr<Audio> audio;
    if (withSound) {
      audio = std::make_unique<desktop::MixerAudio>(kData / "sounds");
    } else {
      audio = std::make_unique<RecordingAudio>();
    }
    HouseAds ads(false);
    RecordingQuitDialog quit;
    RecordingDisplay display;
    display.display = display.window = kDesignSize;
    Ports ports{files.get(), scores.get(), &random, audio.get(), &ads, &quit, &display};
    Game g(ports);
    registerGame(g);
    g.start(kFirstScreen);
    g.frame(Input{});
    desktop::Painter painter(out.renderer, kData, g.images());
    painter.drawGame(g.drawList(), desktop::View::fit(640, 1136, 640, 1136));
    SDL_RenderFlush(out.renderer);
    benchmark::DoNotOptimize(painter.rasterisations());
  }
  std::filesystem::remove_all(save);
}
BENCHMARK(StartupToFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

#endif

}  // namespace
