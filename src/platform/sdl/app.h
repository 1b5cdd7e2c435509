// The desktop game's two ways to run: in a window, and offscreen for pictures.
#pragma once

#include <filesystem>

#include "platform/sdl/options.h"

namespace tivlo::desktop {

// The game in a resizable window (or full screen) until the player quits. Returns the exit code.
int runWindow(const Options& o, const std::filesystem::path& dataDir,
              const std::filesystem::path& saveDir);

// No window: runs the script against a headless game and writes DIR/0001.png, 0002.png, ...
// after each of its dumps. Returns the exit code.
int runScreenshots(const Options& o, const std::filesystem::path& dataDir);

}  // namespace tivlo::desktop
