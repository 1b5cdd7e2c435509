// The game's state as one JSON object: the screen, the frame count, every game-state field,
// every entity (name, family, position, image, visibility, rotation, own fields) and the text
// of every .ini file of the save area. tivlo-sim's dump and the browser's test hook print it.
#pragma once

#include <filesystem>
#include <string>

#include "sim/json.h"

namespace tivlo {

class Game;
namespace effects {
class Layer;
}
namespace defi {
class Challenge;
}

// With an effects layer, one more member, "effects": what the layer shows, oldest first, as
// {"kind", "text", "frames_left"}; frames_left is -1 for what lasts while its cause does (the
// score, a hint waiting for its gesture).
// Once a day's challenge has been opened, one more member, "defi": the day, its date, the deal
// on screen, the chapter, whether the attempt counts and runs, how it ended, its score, its
// words' lengths and longest word, and the streak.
Json dumpObject(Game& game, const std::filesystem::path& saveDir,
                const effects::Layer* effects = nullptr, const defi::Challenge* defi = nullptr);
// dumpObject as one line of JSON text, valid UTF-8 whatever bytes the saved files hold.
std::string dumpJson(Game& game, const std::filesystem::path& saveDir,
                     const effects::Layer* effects = nullptr,
                     const defi::Challenge* defi = nullptr);

}  // namespace tivlo
