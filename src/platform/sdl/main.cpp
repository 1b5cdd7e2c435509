// tivlo: the desktop game. See usageText() in options.cpp for the command line.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/sdl/app.h"
#include "platform/sdl/data_dirs.h"
#include "platform/sdl/options.h"
#include "runtime/process.h"
#include "state/names.h"

namespace fs = std::filesystem;
using namespace tivlo::desktop;

namespace {

// Without a display SDL would run the game on, unseen, until killed.
bool displayFound() {
  // Any one of the three variables being set is enough; the message is empty then.
  const std::string why = noDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                           std::getenv("SDL_VIDEODRIVER"));
  if (!why.empty()) std::fputs(why.c_str(), stderr);
  return why.empty();
}

}  // namespace

int main(int argc, char** argv) {
  // With SDL_MAIN_HANDLED defined, SDL does not supply its own entry point, so it must be told
  // that main is ready before it is initialised.
  SDL_SetMainReady();
  tivlo::ignoreFileSizeSignal();
  std::vector<std::string> args(argv + 1, argv + argc);
  // The environment's advert unit is only a default: --ad-unit replaces it and --no-ads clears it.
  ParseResult parsed = parseOptions(args, std::getenv("TIVLO_AD_UNIT"));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tivlo: %s\n%s", parsed.error.c_str(), usageText());
    // A bad command line exits with 2, while the failures found below in main exit with 1.
    return 2;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }

  std::error_code ec;
  fs::path dataDir = o.dataDir;
  if (dataDir.empty()) {
    // Searched for only when --data is absent; a folder given there is checked as it is, with no
    // fallback to the candidates.
    dataDir = findDataDir(executablePath());
    if (dataDir.empty()) {
      std::fprintf(stderr, "tivlo: cannot find the game's data (%s); looked in:\n",
                   tivlo::names::kDictFile);
      for (const fs::path& d : dataDirCandidates(executablePath()))
        std::fprintf(stderr, "  %s\n", d.c_str());
      std::fprintf(stderr, "use --data DIR to say where it is\n");
      return 1;
    }
  } else if (!fs::is_regular_file(dataDir / tivlo::names::kDictFile, ec)) {
    std::fprintf(stderr, "tivlo: %s holds no %s\n", dataDir.c_str(), tivlo::names::kDictFile);
    return 1;
  }

  // Taken before the display check and the save folder, since pictures need neither.
  if (!o.screenshotDir.empty()) return runScreenshots(o, dataDir);
  if (!displayFound()) return 1;

  fs::path saveDir = o.saveDir;
  if (saveDir.empty()) {
    char* pref = SDL_GetPrefPath("", "tivlo");
    if (!pref) {
      std::fprintf(stderr, "tivlo: no folder for the saves (%s); use --save DIR\n", SDL_GetError());
      return 1;
    }
    // The path is copied before SDL's string is released with SDL_free.
    saveDir = pref;
    SDL_free(pref);
  }
  // The error is not read here: the directory test that follows decides, and it also accepts a
  // folder that already existed.
  fs::create_directories(saveDir, ec);
  if (!fs::is_directory(saveDir, ec)) {
    std::fprintf(stderr, "tivlo: cannot use %s for the saves\n", saveDir.c_str());
    return 1;
  }
  return runWindow(o, dataDir, saveDir);
}
