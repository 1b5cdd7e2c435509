// The soak: seeded random input on every screen of the real game, with the game's invariants
// checked after every frame.
//
// A soak is a series of runs on one save area, each a headless game from launch. The input
// comes in bursts: taps on entities and on random points, long holds, slides across the
// screen, the back key, idle spells, and on the combat screen now and then a real word spelled
// box by box, so that chapters are cleared and every screen is reached. A run ends when the
// game asks to quit (the quit dialog answered yes) or after a number of frames; the next run
// starts on the same save area.
//
// Every input goes through the harness's pointer and key commands and is recorded as a
// tivlo-sim script, so that a failure replays exactly:
//   tivlo-sim --seed SEED --save DIR/save [--adverts] DIR/replay.txt
// with DIR the failure's folder, holding the save area as it was when the failing run began
// and, in expected.json, the game as the soak left it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tivlo {

struct SoakOptions {
  std::uint64_t seed = 1;
  std::uint64_t frames = 100'000;       // frames in all, over every run
  std::uint64_t framesPerRun = 60'000;  // a run is relaunched after this many
  // Where the run under way is recorded (removed when the soak passes); empty: a folder of the
  // system's temporary directory named after the seed and the process.
  std::filesystem::path failureDir;
  std::uint64_t failAtFrame = 0;  // a failure planted there, to test the replay
};

struct SoakResult {
  bool ok = true;
  std::string failure;       // what broke, where, and how to replay it
  std::uint64_t frames = 0;  // frames run in all
  int runs = 0;
  int quits = 0;  // runs ended by the quit dialog
  int wordsPlayed = 0;
  std::map<std::string, std::uint64_t> framesOn;  // frames run on each screen
};

SoakResult soak(const SoakOptions& options);

}  // namespace tivlo
