// The game's state as one JSON object: the screen, the frame count, every game-state field,
// every entity (name, family, position, image, visibility, rotation, own fields) and the text
// of every .ini file of the save area. tivlo-sim's dump and the browser's test hook print it.
#pragma once

#include <filesystem>
#include <string>

#include "sim/json.h"

namespace tivlo {

class Game;

Json dumpObject(Game& game, const std::filesystem::path& saveDir);
// dumpObject as one line of JSON text, valid UTF-8 whatever bytes the saved files hold.
std::string dumpJson(Game& game, const std::filesystem::path& saveDir);

}  // namespace tivlo
