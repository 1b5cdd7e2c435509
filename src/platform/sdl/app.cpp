#include "platform/sdl/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "game/house_ads.h"
#include "game/keyboard.h"
#include "game/setup.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_ports.h"
#include "platform/sdl/state_report.h"
#include "platform/sdl/view.h"
#include "runtime/game.h"
#include "runtime/highscores.h"
#include "runtime/kvfiles.h"
#include "state/names.h"
#include "state/sounds.h"

namespace tivlo::desktop {

namespace fs = std::filesystem;

namespace {

constexpr double kLogicRate = 30;          // logic frames a second: the game's timings read right at it
constexpr double kMaxCatchUp = 0.25;       // seconds of logic made up at most after a stall
constexpr double kDesignW = 640, kDesignH = 1136;
constexpr int kReportEvery = 10;           // logic frames between two state reports

// The SDL libraries, up for as long as the game runs.
struct SdlLibraries {
  bool ok = false;
  explicit SdlLibraries(Uint32 flags) {
    if (SDL_Init(flags) != 0) {
      std::fprintf(stderr, "tivlo: cannot start SDL: %s\n", SDL_GetError());
      return;
    }
    if (TTF_Init() != 0) {
      std::fprintf(stderr, "tivlo: cannot start SDL_ttf: %s\n", TTF_GetError());
      return;
    }
    IMG_Init(IMG_INIT_PNG);
    ok = true;
  }
  ~SdlLibraries() {
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
};

// The window's first size: the design's portrait shape, as tall as the screen comfortably allows.
void firstWindowSize(const Options& o, int& w, int& h) {
  if (o.width > 0) {
    w = o.width, h = o.height;
    return;
  }
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  const double tall = std::min(kDesignH, usable.h * 0.9);
  const double scale = std::min(tall / kDesignH, usable.w * 0.9 / kDesignW);
  w = std::max(160, static_cast<int>(std::lround(kDesignW * scale)));
  h = std::max(284, static_cast<int>(std::lround(kDesignH * scale)));
}

class WindowGame {
 public:
  WindowGame(const Options& o, const fs::path& dataDir, const fs::path& saveDir,
             SDL_Window* window, SDL_Renderer* renderer)
      : o_(o), window_(window), renderer_(renderer),
        files_(makeDiskKeyValueFiles(saveDir, dataDir)), scores_(makeDiskHighScores(saveDir)),
        random_(o.seed.value_or(std::random_device{}()), o.seed.has_value()),
        audio_(dataDir / "sounds"), ads_(!o.noAds), quit_(window), display_(window) {
    Ports ports;
    ports.files = files_.get();
    ports.scores = scores_.get();
    ports.random = &random_;
    ports.audio = &audio_;
    ports.ads = &ads_;
    ports.quit = &quit_;
    ports.display = &display_;
    game_ = std::make_unique<Game>(ports);
    game_->adUnit = o.adUnit;
    registerGame(*game_);
    painter_ = std::make_unique<Painter>(renderer, dataDir, game_->images());
    SDL_RendererInfo info;
    vsync_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  }

  int run() {
    game_->start(kFirstScreen);
    logicFrame();
    draw();
    // Readied after the first picture shows, long before the first word can be spelt.
    files_->prefetch(names::kDictFile, Place::Data);
    for (const SoundRow& s : kSoundTable) audio_.preload({s.name});
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double behind = 0;
    while (running_) {
      const Uint64 started = SDL_GetPerformanceCounter();
      pollEvents();
      const Uint64 now = SDL_GetPerformanceCounter();
      behind = std::min(behind + static_cast<double>(now - last) / freq, kMaxCatchUp);
      last = now;
      while (running_ && behind >= 1 / kLogicRate) {
        behind -= 1 / kLogicRate;
        if (logicFrame()) {
          // A modal dialog stood: its time is no game time.
          last = SDL_GetPerformanceCounter();
          behind = 0;
        }
      }
      if (!running_) break;
      draw();
      const bool hidden = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
      if (!vsync_ || hidden) {
        // No display sync (a software renderer, or a minimised window whose presents do not
        // wait): draw at about 60 a second, not as fast as the processor goes.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - started) / freq;
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
      }
    }
    report(true);
    return 0;
  }

 private:
  // One logic frame; true when a modal dialog stood during it.
  bool logicFrame() {
    bool dialog = false;
    if (ads_.showing()) {
      ads_.tick();
    } else {
      game_->frame(input_.next(*game_));
      ads_.tick();
      if (quit_.takeShown()) {
        input_.releaseAll();
        dialog = true;
      }
      if (ads_.showing()) input_.releaseAll();  // the card covers the game from now on
      if (game_->quitRequested()) running_ = false;
    }
    ++logicFrames_;
    report(false);
    return dialog;
  }

  void report(bool now) {
    if (o_.dumpState.empty()) return;
    const bool changed = game_->screenName() != reportedScreen_;
    if (!now && !changed && logicFrames_ % kReportEvery != 0) return;
    reportedScreen_ = game_->screenName();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const View v = View::fit(w, h, overlayW(), overlayH());
    std::string text = stateReport(*game_, v, w, h, ads_.status());
    if (ads_.showing()) {
      // The card's close button, where a click closes it once it shows "Fermer".
      const auto& b = ads_.card().closeButton;
      text += "adclose " + std::to_string(std::lround(v.toOutX((b.left + b.right) / 2))) + " " +
              std::to_string(std::lround(v.toOutY((b.top + b.bottom) / 2))) + " " +
              (ads_.closable() ? "1" : "0") + "\n";
    }
    writeFileWhole(o_.dumpState, text);
  }

  double overlayW() const { return game_->overlayWidth() > 0 ? game_->overlayWidth() : kDesignW; }
  double overlayH() const { return game_->overlayHeight() > 0 ? game_->overlayHeight() : kDesignH; }

  View outputView() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return View::fit(w, h, overlayW(), overlayH());
  }

  // Window coordinates to the game's screen units.
  std::pair<double, double> toScreen(double wx, double wy) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const double kx = ww > 0 ? static_cast<double>(pw) / ww : 1;
    const double ky = wh > 0 ? static_cast<double>(ph) / wh : 1;
    const View v = outputView();
    return {v.toDesignX(wx * kx), v.toDesignY(wy * ky)};
  }

  void pressAt(double wx, double wy) {
    auto [x, y] = toScreen(wx, wy);
    if (ads_.showing()) {
      ads_.press(x, y);
      return;
    }
    input_.pointerDown(x, y);
  }

  void moveTo(double wx, double wy) {
    auto [x, y] = toScreen(wx, wy);
    input_.pointerMove(x, y);
  }

  void pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running_ = false;
          break;
        case SDL_KEYDOWN:
          keyDown(e.key);
          break;
        case SDL_KEYUP:
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            input_.keyUp(kBackKey);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pressAt(e.button.x, e.button.y);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) moveTo(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input_.pointerUp();
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // The first finger down is the pointer until it lifts; other fingers are ignored.
          if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.tfinger.fingerId;
          if (!finger_ || *finger_ != e.tfinger.fingerId) break;
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window_, &ww, &wh);
          const double wx = static_cast<double>(e.tfinger.x) * ww;
          const double wy = static_cast<double>(e.tfinger.y) * wh;
          if (e.type == SDL_FINGERDOWN) pressAt(wx, wy);
          if (e.type == SDL_FINGERMOTION) moveTo(wx, wy);
          if (e.type == SDL_FINGERUP) {
            input_.pointerUp();
            finger_.reset();
          }
          break;
        }
        default:
          break;
      }
    }
  }

  void keyDown(const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
    if (sym == SDLK_F11) {
      if (!k.repeat) display_.toggleFullscreen();
      return;
    }
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
      if (ads_.showing()) {
        ads_.back();
      } else {
        input_.keyDown(kBackKey);
      }
      return;
    }
    if (k.repeat || ads_.showing()) return;
    if (auto p = deskPressForKey(SDL_GetKeyName(sym), (k.keysym.mod & KMOD_SHIFT) != 0))
      input_.deskPress(*p);
  }

  void draw() {
    const View v = outputView();
    painter_->drawGame(game_->drawList(), v);
    if (ads_.showing()) painter_->drawAdCard(ads_, v);
    SDL_RenderPresent(renderer_);
    painter_->endFrame();
  }

  const Options& o_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<KeyValueFiles> files_;
  std::unique_ptr<HighScores> scores_;
  StdRandom random_;
  MixerAudio audio_;
  HouseAds ads_;
  SdlQuitDialog quit_;
  SdlDisplay display_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Painter> painter_;
  DeskInput input_;
  std::optional<SDL_FingerID> finger_;
  bool running_ = true, vsync_ = false;
  std::uint64_t logicFrames_ = 0;
  std::string reportedScreen_;
};

// Whether this machine has no graphics device a program can reach: no render node under
// /dev/dri and no NVIDIA device. OpenGL there is Mesa's llvmpipe, drawn by the processor,
// which is no faster at our flat, already-scaled art than SDL's own software renderer and maps
// all of LLVM (some 60 MB) besides. Decided before any OpenGL library is loaded.
bool noGraphicsDevice() {
#if defined(__linux__)
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
  return !fs::exists("/dev/nvidia0", ec);
#else
  return false;
#endif
}

}  // namespace

int runWindow(const Options& o, const fs::path& dataDir, const fs::path& saveDir) {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A renderer the user picked with SDL_RENDER_DRIVER is kept as it is.
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && noGraphicsDevice()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  SdlLibraries sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!sdl.ok) return 1;
  // No audio device is no reason not to play: the game then runs silent.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    std::fprintf(stderr, "tivlo: no sound (%s)\n", SDL_GetError());
  int w = 0, h = 0;
  firstWindowSize(o, w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow("Tivlo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) {
    std::fprintf(stderr, "tivlo: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 160, 284);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "tivlo: cannot draw in the window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }
  int code = 0;
  {
    WindowGame game(o, dataDir, saveDir, window, renderer);
    code = game.run();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return code;
}

}  // namespace tivlo::desktop
