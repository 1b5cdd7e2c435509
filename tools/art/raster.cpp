// tivlo-art-raster: draws SVG files the way the desktop game does (SDL2_image, nanosvg) into
// PNG files, to look at the art as the game will show it.
//   tivlo-art-raster ZOOM OUTDIR FILE.svg...
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "sim/cli.h"

namespace {

int run(int argc, char** argv) {
  double zoom = 1;
  std::string out;
  std::vector<std::string> files;
  CLI::App app{"Draws SVG files as the desktop game does into OUTDIR/NAME.png.",
               "tivlo-art-raster"};
  app.add_option_function<std::string>(
         "ZOOM",
         [&zoom](const std::string& text) {
           if (!tivlo::cli::parseDecimal(text, zoom, 0.01, 64))
             throw CLI::ValidationError("ZOOM needs a decimal number from 0.01 to 64, not " + text);
         },
         "the scale of the pictures")
      ->required();
  app.add_option("OUTDIR", out, "where the pictures go")->required();
  app.add_option("FILES", files, "the SVG files")->required();
  if (const int code = tivlo::cli::parse(app, argc, argv, "tivlo-art-raster"); code >= 0)
    return code;
  int failures = 0;
  for (const std::string& file : files) {
    // A first load at the file's own size gives the size to scale.
    SDL_Surface* probe = IMG_Load(file.c_str());
    if (!probe) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    const int w = static_cast<int>(std::lround(probe->w * zoom));
    const int h = static_cast<int>(std::lround(probe->h * zoom));
    SDL_FreeSurface(probe);
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    std::string base = file.substr(file.find_last_of('/') + 1);
    base = base.substr(0, base.size() - 4);
    std::string png = out;
    png += '/';
    png += base;
    png += ".png";
    if (IMG_SavePNG(s, png.c_str()) != 0) ++failures;
    SDL_FreeSurface(s);
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

// What no part of the tool expected (a file system error, memory running out) ends it with a
// message rather than an abort.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tivlo-art-raster: %s\n", e.what());
    return 1;
  }
}
