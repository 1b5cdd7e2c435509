// Pictures of the game without a window: a tivlo-sim script run against the headless harness
// (whose recording doubles stand in for sound, adverts and the display), the picture drawn by a
// software renderer into a surface and written as a PNG after each `dump`.
//
// The scripts are tivlo-sim's (sim/script.h); `spell-best` spells the longest word the boxes
// hold without playing it, to picture a word and its rating.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "state/rules.h"

namespace tivlo::desktop {

struct PictureOptions {
  std::filesystem::path outDir;   // DIR/0001.png, DIR/0002.png, ...
  std::filesystem::path dataDir;  // the game's data: dictionary, images, fonts
  std::filesystem::path saveDir;  // empty: a fresh temporary save area
  std::uint64_t seed = 1;
  // The pictures' size in pixels: the design's.
  int width = static_cast<int>(kDesignSize.width), height = static_cast<int>(kDesignSize.height);
};

struct Picture {
  std::filesystem::path file;
  std::string screen;
};

struct PictureRun {
  bool ok = true;
  std::string error;
  std::vector<Picture> pictures;
};

PictureRun takePictures(const std::string& script, const PictureOptions& o);

}  // namespace tivlo::desktop
