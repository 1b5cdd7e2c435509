// tivlo-art-raster: draws SVG files the way the desktop game does (SDL2_image, nanosvg) into
// PNG files, to look at the art as the game will show it.
//   tivlo-art-raster ZOOM OUTDIR FILE.svg...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ZOOM OUTDIR FILE.svg...\n", argv[0]);
    return 2;
  }
  const double zoom = std::atof(argv[1]);
  const std::string out = argv[2];
  int failures = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string file = argv[i];
    // A first load at the file's own size gives the size to scale.
    SDL_Surface* probe = IMG_Load(file.c_str());
    if (!probe) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    const int w = static_cast<int>(probe->w * zoom + 0.5);
    const int h = static_cast<int>(probe->h * zoom + 0.5);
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
    if (IMG_SavePNG(s, (out + "/" + base + ".png").c_str()) != 0) ++failures;
    SDL_FreeSurface(s);
  }
  return failures == 0 ? 0 : 1;
}
