/*
 * Plays a script on the headless harness and saves a PNG each time the script runner calls back.
 * takePictures owns the SDL_ttf start and stop, the surface and the renderer, and collects the
 * pictures with the first error. runScreenshots wraps it for the command line: it reads the
 * script, fills in the options, prints each saved file with its screen's name and returns the exit
 * code.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/sdl/app.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/view.h"
#include "runtime/ini_disk.h"
#include "sim/harness.h"
#include "sim/script.h"

namespace tivlo::desktop {

namespace fs = std::filesystem;

PictureRun takePictures(const std::string& script, const PictureOptions& o) {
  PictureRun run;
  // Keeps the first reason only; later failures still leave ok false. A picture that cannot be
  // written does not stop the script.
  auto fail = [&](std::string why) {
    run.ok = false;
    if (run.error.empty()) run.error = std::move(why);
  };
  std::error_code ec;
  // The error is not checked here; a directory that cannot be used shows up when the first PNG
  // fails to save.
  fs::create_directories(o.outDir, ec);
  if (TTF_Init() != 0) {
    fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    return run;
  }
  // The software renderer draws into this surface's memory, and IMG_SavePNG reads the same memory.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    fail(std::string("cannot draw offscreen: ") + SDL_GetError());
  } else {
    HarnessOptions ho;
    ho.saveDir = o.saveDir;
    ho.dataDir = o.dataDir;
    ho.seed = o.seed;
    ho.effects = true;   // the pictures show what the player sees, effects included
    ho.quitCard = true;  // and the quit question on the host's card, as the game asks it
    Harness harness(ho);
    Painter painter(renderer, o.dataDir, harness.game().images());
    auto picture = [&](Harness& hh) {
      // A card of the host shows alone, as the platforms draw it.
      const bool card = hh.host().cardShowing();
      const DrawList cardList = card ? hh.host().cardList() : DrawList{};
      const DrawList& list = card ? cardList : hh.host().gameList();
      // A list without a size falls back to the design's, so the view is not fitted to zero.
      const double dw = list.width > 0 ? list.width : kDesignSize.width;
      const double dh = list.height > 0 ? list.height : kDesignSize.height;
      const View view = View::fit(o.width, o.height, dw, dh);
      painter.drawGame(list, view);
      if (!card) painter.drawOverlay(hh.host().overlay(), view);
      // SDL may queue draw calls; they must reach the surface before it is saved.
      SDL_RenderFlush(renderer);
      char name[16];
      // Numbered by pictures saved so far, so a failed write leaves its number to the next one:
      // 0001.png is the first that succeeded.
      std::snprintf(name, sizeof name, "%04zu.png", run.pictures.size() + 1);
      const fs::path file = o.outDir / name;
      if (IMG_SavePNG(surface, file.c_str()) != 0) {
        fail("cannot write " + file.string() + ": " + IMG_GetError());
      } else {
        run.pictures.push_back({file, hh.game().screenName()});
      }
      painter.endFrame();
    };
    std::ostringstream dumps;  // the dumps' JSON is not wanted here, only the pictures
    const ScriptResult r = runScript(harness, parseScript(script), dumps, picture);
    if (!r.ok) fail(r.error);
    SDL_DestroyRenderer(renderer);
  }
  if (surface) SDL_FreeSurface(surface);
  // The painter has gone with the block above, so its fonts are closed before SDL_ttf stops.
  TTF_Quit();
  return run;
}

// Returns 2 when the script cannot be read, 1 when the run failed and 0 otherwise. Pictures saved
// before a failure are still listed.
int runScreenshots(const Options& o, const fs::path& dataDir) {
  const std::optional<std::string> script = readFile(o.script);
  if (!script) {
    std::fprintf(stderr, "tivlo: cannot read %s\n", o.script.c_str());
    return 2;
  }
  PictureOptions po;
  po.outDir = o.screenshotDir;
  po.dataDir = dataDir;
  po.saveDir = o.saveDir;
  po.seed = o.seed.value_or(1);
  if (o.width > 0) po.width = o.width, po.height = o.height;
  IMG_Init(IMG_INIT_PNG);
  const PictureRun run = takePictures(*script, po);
  IMG_Quit();
  for (const Picture& p : run.pictures) std::printf("%s %s\n", p.file.c_str(), p.screen.c_str());
  if (!run.ok) {
    std::fprintf(stderr, "tivlo: %s: %s\n", o.script.c_str(), run.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace tivlo::desktop
