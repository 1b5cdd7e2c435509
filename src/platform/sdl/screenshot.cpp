// Pictures without a window: a software renderer drawing into a surface, over the headless
// harness (whose recording doubles stand in for sound, adverts and the display).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/sdl/app.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/view.h"
#include "sim/harness.h"
#include "sim/script.h"

namespace tivlo::desktop {

namespace fs = std::filesystem;

int runScreenshots(const Options& o, const fs::path& dataDir) {
  std::ifstream in(o.script, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tivlo: cannot read %s\n", o.script.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::error_code ec;
  fs::create_directories(o.screenshotDir, ec);

  if (TTF_Init() != 0) {
    std::fprintf(stderr, "tivlo: cannot start SDL_ttf: %s\n", TTF_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  const int w = o.width > 0 ? o.width : 640, h = o.height > 0 ? o.height : 1136;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  int code = 0;
  if (!renderer) {
    std::fprintf(stderr, "tivlo: cannot draw offscreen: %s\n", SDL_GetError());
    code = 1;
  } else {
    HarnessOptions ho;
    ho.saveDir = o.saveDir;
    ho.dataDir = dataDir;
    ho.seed = o.seed.value_or(1);
    Harness harness(ho);
    Painter painter(renderer, dataDir, harness.game().images());
    int pictures = 0;
    auto picture = [&](Harness& hh) {
      const DrawList& list = hh.game().drawList();
      const double dw = list.width > 0 ? list.width : 640, dh = list.height > 0 ? list.height : 1136;
      painter.drawGame(list, View::fit(w, h, dw, dh));
      SDL_RenderFlush(renderer);
      char name[16];
      std::snprintf(name, sizeof name, "%04d.png", ++pictures);
      const fs::path file = o.screenshotDir / name;
      if (IMG_SavePNG(surface, file.c_str()) != 0) {
        std::fprintf(stderr, "tivlo: cannot write %s: %s\n", file.c_str(), IMG_GetError());
        code = 1;
      } else {
        std::printf("%s %s\n", file.c_str(), hh.game().screenName().c_str());
      }
      painter.endFrame();
    };
    std::ostringstream dumps;  // the dumps' JSON is not wanted here, only the pictures
    const ScriptResult r = runScript(harness, parseScript(text.str()), dumps, picture);
    if (!r.ok) {
      std::fprintf(stderr, "tivlo: %s: %s\n", o.script.c_str(), r.error.c_str());
      code = 1;
    }
    SDL_DestroyRenderer(renderer);
  }
  if (surface) SDL_FreeSurface(surface);
  IMG_Quit();
  TTF_Quit();
  return code;
}

}  // namespace tivlo::desktop
