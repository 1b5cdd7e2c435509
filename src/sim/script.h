// tivlo-sim scripts: one command a line, run against a headless game.
//
//   screen NAME          enter a screen at once
//   set FIELD VALUE      set a field of the game state
//   frames N             run N frames
//   tap NAME             one frame with the pointer down on the entity's centre, then released
//   hold NAME FRAMES     the pointer down on the entity's centre for FRAMES frames
//   down X Y / move X Y / up    the pointer by hand (screen units)
//   key back             the back key held for one frame
//   keydown back / keyup back
//   dump                 print the game as one JSON line
//   seed N               re-seed the random source (the deals that follow replay with it)
//   spell WORD           tap the full boxes that hold the word's letters, lowest slot first,
//                        one tap after another (an error when the boxes do not hold them)
//   play-best            spell the longest dictionary word of the boxes and tap the pad
//   wait-ready [MAX]     run frames until the hero may attack again with the monster waiting,
//                        or the screen changes (at most MAX frames, 1000 by default)
//   play-until SCREEN N  play-best and wait-ready until the game shows SCREEN (an error on any
//                        other screen, or after N words)
//   expect-screen NAME   an error unless the game shows that screen
//   # ...                a comment; blank lines are skipped
//
// NAME is an entity's name ("casevid3", "fondattack"), or "name#k" for the k-th of several.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "sim/harness.h"

namespace tivlo {

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

// Splits a script into command lines; never fails (unknown commands are found when run).
std::vector<ScriptLine> parseScript(const std::string& text);

struct ScriptResult {
  bool ok = true;
  std::string error;  // "line N: ..." when not ok
};

// Runs the lines; `out` receives the dumps. onDump, when set, is called after each dump.
ScriptResult runScript(Harness& h, const std::vector<ScriptLine>& lines, std::ostream& out,
                       const std::function<void(Harness&)>& onDump = {});

}  // namespace tivlo
