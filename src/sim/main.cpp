// tivlo-sim: plays the game headless from a script (a file, or standard input).
//
//   tivlo-sim [--save DIR] [--data DIR] [--seed N] [--adverts] [SCRIPT]
//   tivlo-sim --autoplay [--skill best|good|casual] [--save DIR] [--data DIR] [--seed N]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sim/autoplay.h"
#include "sim/harness.h"
#include "sim/script.h"

namespace {
void usage() {
  std::cerr << "usage: tivlo-sim [--save DIR] [--data DIR] [--seed N] [--adverts] [SCRIPT]\n"
               "Runs a script of commands (screen, set, seed, frames, tap, hold, down, move,\n"
               "up, key, keydown, keyup, spell, play-best, play-until, wait-ready,\n"
               "expect-screen, dump) against a headless game; without SCRIPT, reads\n"
               "standard input.\n"
               "--adverts: an advert is ready as soon as the combat screen asks for one.\n"
               "       tivlo-sim --autoplay [--skill best|good|casual] [--save DIR] [--data DIR]\n"
               "                 [--seed N]\n"
               "Plays a whole run from launch to the game's end, one line per chapter; fails\n"
               "when the run cannot reach roomfin, or reaches roomover at the best skill.\n";
}
}  // namespace

int main(int argc, char** argv) {
  tivlo::HarnessOptions opts;
  opts.effects = true;
  opts.dataDir = tivlo::sourceAssetsDir();
  std::string scriptPath;
  bool autoplay = false;
  bool adverts = false;
  tivlo::Skill skill = tivlo::Skill::Best;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--autoplay") {
      autoplay = true;
    } else if (a == "--adverts") {
      adverts = true;
    } else if (a == "--skill") {
      auto s = tivlo::skillFromName(value());
      if (!s) {
        usage();
        return 2;
      }
      skill = *s;
    } else if (a == "--save") {
      opts.saveDir = value();
    } else if (a == "--data") {
      opts.dataDir = value();
    } else if (a == "--seed") {
      opts.seed = std::strtoull(value().c_str(), nullptr, 10);
    } else if (a == "-h" || a == "--help") {
      usage();
      return 0;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      usage();
      return 2;
    } else {
      scriptPath = a;
    }
  }
  if (autoplay) {
    tivlo::AutoplayOptions ao;
    ao.seed = opts.seed;
    ao.skill = skill;
    ao.dataDir = opts.dataDir;
    ao.saveDir = opts.saveDir;
    ao.log = &std::cout;
    const auto r = tivlo::autoplay(ao);
    std::cout << (r.ok ? "reached " : "failed on ") << r.lastScreen << " after " << r.frames
              << " frames (seed " << ao.seed << ", skill " << tivlo::skillName(skill) << ", "
              << r.gameOvers << " games lost)\n";
    if (!r.ok) {
      std::cerr << "tivlo-sim: " << r.error << "\n";
      return 1;
    }
    return 0;
  }
  std::stringstream text;
  if (scriptPath.empty() || scriptPath == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(scriptPath);
    if (!in) {
      std::cerr << "tivlo-sim: cannot read " << scriptPath << "\n";
      return 2;
    }
    text << in.rdbuf();
  }
  tivlo::Harness h(opts);
  h.ads.readyOnLoad = adverts;
  auto result = tivlo::runScript(h, tivlo::parseScript(text.str()), std::cout);
  if (!result.ok) {
    std::cerr << "tivlo-sim: " << result.error << "\n";
    return 1;
  }
  return 0;
}
