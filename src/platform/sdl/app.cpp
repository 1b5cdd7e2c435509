#include "platform/sdl/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "effects/switch_keys.h"
#include "game/setup.h"
#include "host/host.h"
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

constexpr int kReportEvery = 10;  // logic frames between two state reports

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
  const double tall = std::min(kDesignSize.height, usable.h * 0.9);
  const double scale = std::min(tall / kDesignSize.height, usable.w * 0.9 / kDesignSize.width);
  w = std::max(160, static_cast<int>(std::lround(kDesignSize.width * scale)));
  h = std::max(284, static_cast<int>(std::lround(kDesignSize.height * scale)));
}

HostOptions hostOptions(const Options& o) {
  HostOptions h;
  h.adUnit = o.adUnit;
  h.advertsEnabled = !o.noAds;
  h.effects = true;
  return h;
}

class WindowGame {
 public:
  WindowGame(const Options& o, const fs::path& dataDir, const fs::path& saveDir, SDL_Window* window,
             SDL_Renderer* renderer)
      : o_(o),
        window_(window),
        renderer_(renderer),
        files_(makeDiskKeyValueFiles(saveDir, dataDir)),
        scores_(makeDiskHighScores(saveDir)),
        random_(o.seed.value_or(std::random_device{}()), o.seed.has_value()),
        audio_(dataDir / "sounds"),
        quit_(window),
        display_(window),
        host_(ports(), hostOptions(o)) {
    painter_ = std::make_unique<Painter>(renderer, dataDir, host_.game().images());
    SDL_RendererInfo info;
    vsync_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    host_.addAfterFrame([this](Host& h) {
      if (quit_.takeShown()) {
        // A modal dialog stood: what was held is let go, and its time is no game time.
        h.releaseAll();
        h.pacer().restart();
      }
      report(false);
    });
    // Le Défi du jour's "Partager": the desktop has no share sheet, so the text goes to the
    // clipboard, and the card says so.
    host_.onShare = [](const std::string& text) {
      return SDL_SetClipboardText(text.c_str()) == 0
                 ? std::string("R\xC3\xA9sultat copi\xC3\xA9 dans le presse-papiers")
                 : std::string("Le presse-papiers ne r\xC3\xA9pond pas");
    };
  }

  int run() {
    // Full screen once the window stands, as F11 makes it: with or without a window manager.
    if (o_.fullscreen) display_.setFullscreen(true);
    host_.start(kFirstScreen);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    fitWindow();
    host_.advance(now());
    draw();
    // Readied after the first picture shows, long before the first word can be spelt.
    files_->prefetch(names::kDictFile, Place::Data);
    for (const SoundRow& s : kSoundTable) audio_.preload({s.name});
    while (running_) {
      const double started = now();
      pollEvents();
      if (!running_) break;
      host_.advance(now());
      if (host_.quitRequested()) break;
      draw();
      const bool hidden =
          (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
      if (!vsync_ || hidden) {
        // No display sync (a software renderer, or a minimised window whose presents do not
        // wait): draw at about 60 a second, not as fast as the processor goes.
        const double spent = now() - started;
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
      }
    }
    report(true);
    return 0;
  }

 private:
  Ports ports() {
    Ports p;
    p.files = files_.get();
    p.scores = scores_.get();
    p.random = &random_;
    p.audio = &audio_;
    p.quit = &quit_;
    p.display = &display_;
    return p;
  }

  void report(bool now) {
    if (o_.dumpState.empty()) return;
    const Game& game = host_.game();
    const bool changed = game.screenName() != reportedScreen_;
    if (!now && !changed && host_.logicFrames() % kReportEvery != 0) return;
    reportedScreen_ = game.screenName();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    fitWindow();
    const View v = View::surface(host_.letterbox());
    const HouseAds& ads = host_.houseAds();
    std::string text = stateReport(host_.game(), v, w, h, ads.status(), host_.effects());
    if (host_.advertShowing()) {
      // The card's close button, where a click closes it once it shows "Fermer".
      const auto& b = ads.card().closeButton;
      text += "adclose " + std::to_string(std::lround(v.toOutX((b.left + b.right) / 2))) + " " +
              std::to_string(std::lround(v.toOutY((b.top + b.bottom) / 2))) + " " +
              (ads.closable() ? "1" : "0") + "\n";
    }
    writeFileWhole(o_.dumpState, text);
  }

  // The letterbox of the window as it stands: window coordinates, and the renderer's pixels
  // to each of them.
  void fitWindow() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    host_.fit(ww, wh, ww > 0 ? static_cast<double>(pw) / ww : 1);
  }

  void pollEvents() {
    fitWindow();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running_ = false;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitWindow();
          break;
        case SDL_KEYDOWN:
          keyDown(e.key);
          break;
        case SDL_KEYUP:
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) host_.backUp();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            host_.pointerDown(e.button.x, e.button.y);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) host_.pointerMove(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            host_.pointerUp();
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
          if (e.type == SDL_FINGERDOWN) host_.pointerDown(wx, wy);
          if (e.type == SDL_FINGERMOTION) host_.pointerMove(wx, wy);
          if (e.type == SDL_FINGERUP) {
            host_.pointerUp();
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
      if (!k.repeat) host_.backDown();
      return;
    }
    if (auto which = effects::switchForKey(SDL_GetKeyName(sym)); which && host_.effects()) {
      if (!k.repeat) host_.effects()->toggle(*which);
      return;
    }
    host_.deskKey(SDL_GetKeyName(sym), (k.keysym.mod & KMOD_SHIFT) != 0, k.repeat != 0);
  }

  void draw() {
    fitWindow();
    const View v = View::pixels(host_.letterbox());
    if (host_.cardShowing()) {
      painter_->drawGame(host_.cardList(), v);
    } else {
      painter_->drawGame(host_.gameList(), v);
      painter_->drawOverlay(host_.overlay(), v);
    }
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
  SdlQuitDialog quit_;
  SdlDisplay display_;
  Host host_;
  std::unique_ptr<Painter> painter_;
  std::optional<SDL_FingerID> finger_;
  bool running_ = true, vsync_ = false;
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

// A display named but not there (DISPLAY=:97 with no server, a WAYLAND_DISPLAY that does not
// exist): SDL falls back to drawing into memory, and the game would run unseen at a full core
// until killed. Those drivers only when the player asks for them with SDL_VIDEODRIVER.
bool displayOpened() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return true;
  std::string named;
  for (const char* var : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (const char* v = std::getenv(var); v && *v)
      named += std::string(named.empty() ? "" : ", ") + var + "=" + v;
  std::fprintf(stderr,
               "tivlo: the display could not be opened (%s): start the game from a desktop "
               "session, or take its screens without a window with --screenshot DIR --script "
               "FILE\n",
               named.c_str());
  return false;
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
  if (!sdl.ok || !displayOpened()) return 1;
  // No audio device is no reason not to play: the game then runs silent.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    std::fprintf(stderr, "tivlo: no sound (%s)\n", SDL_GetError());
  int w = 0, h = 0;
  firstWindowSize(o, w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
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
