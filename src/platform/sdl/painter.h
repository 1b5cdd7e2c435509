// Draws the game's draw list with an SDL renderer (the window's, or a software renderer on a
// surface for pictures made offscreen).
//
// Everything is rasterised at the size it is drawn at on the output, so the picture stays crisp
// at any window size: SVG art through SDL_image at the drawn size (rounded up to a step of 1/16
// octave, so a breathing hero does not rasterise every frame), texts through SDL_ttf at the
// font's design size times the view's scale. Both are cached and dropped when unused for a while.
// An image with no file is drawn as a box with its name in it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/sdl/fonts_table.h"
#include "platform/sdl/view.h"
#include "runtime/draw.h"
#include "runtime/images.h"

namespace tivlo::desktop {

class Painter {
 public:
  // `dataDir` holds images/ and fonts/ (with fonts.tsv). TTF_Init and IMG_Init must have run.
  Painter(SDL_Renderer* renderer, const std::filesystem::path& dataDir, const ImageTable& images);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws the picture into the view. The bars left over around it show the screen's backdrop
  // run on outwards (black when the screen has none).
  void drawGame(const DrawList& list, const View& view);
  // More items over what is drawn (the host's overlay list or its card), in the same view.
  void drawOverlay(const DrawList& list, const View& view);
  // After each drawn frame: drops pictures left unused for a while.
  void endFrame();

  // Whether the image has a file (images/NAME.svg or images/NAME.png).
  bool hasImageFile(const std::string& name);
  const std::map<std::string, FontSpec, std::less<>>& fonts() const { return fonts_; }
  // Rasterisations so far (to check that the cache holds).
  std::uint64_t rasterisations() const { return rasterisations_; }

  // The raster size for a drawn size in pixels: at least the drawn size, in steps of 1/16
  // octave above 16 pixels.
  static int rasterSize(double pixels);

 private:
  struct Source;
  struct Cached {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  Source& source(const std::string& name);
  Cached* imageTexture(const std::string& name, int w, int h);
  Cached* textTexture(const std::string& font, const std::string& text, Color color, double scale);
  TTF_Font* openFont(const std::filesystem::path& file, int px, int outline);
  void fillBars(const DrawList& list, const View& view);
  void drawSprite(const DrawItem& d, const View& view);
  void drawText(const DrawItem& d, const View& view);
  void drawBox(const DrawItem& d, const View& view);
  void drawPlaceholder(const DrawItem& d, const ImageInfo& info, const View& view);
  void fillRect(double l, double t, double r, double b, Color c, const View& view);

  SDL_Renderer* renderer_;
  std::filesystem::path imagesDir_, fontsDir_, fallbackFont_;
  const ImageTable& images_;
  std::map<std::string, FontSpec, std::less<>> fonts_;
  std::map<std::string, std::unique_ptr<Source>> sources_;
  std::map<std::tuple<std::string, int, int>, Cached> rasters_;
  std::map<std::string, Cached> texts_;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> openFonts_;
  std::uint64_t frame_ = 0, rasterisations_ = 0;
};

}  // namespace tivlo::desktop
