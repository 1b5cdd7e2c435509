// tivlo-sim: plays the game headless from a script (a file, or standard input).
//
//   tivlo-sim [--save DIR] [--data DIR] [--seed N] [SCRIPT]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sim/harness.h"
#include "sim/script.h"

namespace {
void usage() {
  std::cerr << "usage: tivlo-sim [--save DIR] [--data DIR] [--seed N] [SCRIPT]\n"
               "Runs a script of commands (screen, set, frames, tap, hold, down, move, up,\n"
               "key, dump) against a headless game; without SCRIPT, reads standard input.\n";
}
}  // namespace

int main(int argc, char** argv) {
  tivlo::HarnessOptions opts;
  opts.dataDir = tivlo::sourceAssetsDir();
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--save") {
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
  auto result = tivlo::runScript(h, tivlo::parseScript(text.str()), std::cout);
  if (!result.ok) {
    std::cerr << "tivlo-sim: " << result.error << "\n";
    return 1;
  }
  return 0;
}
