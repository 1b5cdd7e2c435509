// Shared by the desktop tests: SDL brought up once without a display or a sound card, pictures
// read back, and the game's assembled data folder.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tivlo::desktop::testing {

inline std::filesystem::path buildAssets() { return TIVLO_BUILD_ASSETS; }

// SDL's software renderer, TTF and image loading; the dummy audio driver.
struct SdlUp {
  SdlUp() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_AUDIO);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
  }
  ~SdlUp() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }
};

// A surface and a software renderer drawing into it.
struct Canvas {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Canvas(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Canvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // 0xAARRGGBB at (x, y).
  std::uint32_t at(int x, int y) const {
    SDL_RenderFlush(renderer);
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }
};

// How a picture's colours spread: the share of its commonest colour and the number of colours.
struct Spread {
  double commonest = 1;
  std::size_t colours = 0;
};

inline Spread spreadOf(SDL_Surface* s) {
  Spread out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return out;
  std::map<std::uint32_t, std::size_t> counts;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) ++counts[row[x]];
  }
  std::size_t top = 0;
  for (auto& [c, n] : counts) top = std::max(top, n);
  out.commonest = static_cast<double>(top) / (argb->w * argb->h);
  out.colours = counts.size();
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace tivlo::desktop::testing
