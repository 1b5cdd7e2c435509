// The desktop game's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tivlo::desktop {

struct Options {
  bool fullscreen = false;
  std::filesystem::path saveDir;  // empty: the user's data directory for the game
  std::filesystem::path dataDir;  // empty: found from the executable's location
  std::string adUnit;             // empty: no adverts
  bool noAds = false;
  std::optional<std::uint64_t> seed;
  std::filesystem::path dumpState;      // a state file rewritten while the game runs (tests)
  std::filesystem::path screenshotDir;  // offscreen: a PNG after each dump of the script
  std::filesystem::path script;
  int width = 0, height = 0;  // --size: the window's (or the pictures') size in pixels
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

// Parses argv[1..]; `envAdUnit` is TIVLO_AD_UNIT (or null), overridden by --ad-unit. Values
// follow their option as the next word or after "=" (--seed 5, --seed=5).
ParseResult parseOptions(const std::vector<std::string>& args, const char* envAdUnit);

const char* usageText();

// The one line to print when the game cannot show a window: no X display (DISPLAY) nor Wayland
// one (WAYLAND_DISPLAY) is named, as over a plain SSH session, and no SDL video driver is asked
// for. Empty when a window can be tried. The arguments are those variables (nullptr when unset).
std::string noDisplayMessage(const char* display, const char* waylandDisplay,
                             const char* sdlVideoDriver);

}  // namespace tivlo::desktop
