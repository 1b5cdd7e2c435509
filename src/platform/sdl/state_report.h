// A plain-text report of the running game, rewritten a few times a second by --dump-state, so
// that a script driving the real window (xdotool) knows where to click and what was dealt:
//
//   screen roomcombat
//   frame 1234
//   ad None
//   window 360 640                    the window's size, in window coordinates
//   at casevid3 181 402 1             an entity's image centre in window coordinates, visible
//   box 3 E                           a letter box's slot and letter ("." when empty)
//   state nbrmottrouver 0             every game-state field, as JSON text
//   effect refused Mot inconnu        what the effects layer shows: its kind, then its text
//   adclose 518 60 1                  while an advert shows (the desktop adds it): its close
//                                     button, and whether it may be pressed yet
//
// Names that occur more than once are written "name#2", "name#3" after the first.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sdl/view.h"

namespace tivlo {
class Game;
namespace effects {
class Layer;
}
}  // namespace tivlo

namespace tivlo::desktop {

// `view` maps screen units to window coordinates.
std::string stateReport(tivlo::Game& g, const View& view, int windowW, int windowH,
                        const std::string& adStatus, const effects::Layer* fx = nullptr);

// Writes the text whole to a temporary file beside `path`, then renames it over `path`.
bool writeFileWhole(const std::filesystem::path& path, const std::string& text);

}  // namespace tivlo::desktop
