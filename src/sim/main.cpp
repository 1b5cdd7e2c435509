// tivlo-sim: plays the game headless from a script (a file, or standard input).
//
//   tivlo-sim [--save DIR] [--data DIR] [--seed N] [--adverts] [--defi YYYY-MM-DD] [SCRIPT]
//   tivlo-sim --autoplay [--skill best|good|casual] [--save DIR] [--data DIR] [--seed N]
//
// Options take their value as the next word or after "=" (--seed 7, --seed=7); a malformed
// number is refused with a message, never read as 0.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "defi/calendar.h"
#include "runtime/ini_disk.h"
#include "runtime/process.h"
#include "sim/autoplay.h"
#include "sim/cli.h"
#include "sim/harness.h"
#include "sim/script.h"

namespace {

int run(int argc, char** argv) {
  tivlo::ignoreFileSizeSignal();
  tivlo::HarnessOptions opts;
  opts.effects = true;
  opts.dataDir = tivlo::builtAssetsDir();
  std::string scriptPath, skillName = "best", defiDate;
  bool autoplay = false, adverts = false;

  CLI::App app{
      "Runs a script of commands against a headless game (without SCRIPT, or with -, reads\n"
      "standard input); with --autoplay, plays a whole run from launch to the game's end, one\n"
      "line per chapter, and fails when the run cannot reach roomfin, or reaches roomover at\n"
      "the best skill.",
      "tivlo-sim"};
  app.add_option("--save", opts.saveDir, "the save area (default: a fresh temporary folder)");
  app.add_option("--data", opts.dataDir, "the game's data folder");
  tivlo::cli::wholeOption<std::uint64_t>(app, "--seed", opts.seed, 0, UINT64_MAX,
                                         "the random source's seed");
  app.add_flag("--adverts", adverts,
               "an advert is ready as soon as the combat screen asks for one");
  app.add_flag("--autoplay", autoplay, "play a whole run instead of a script");
  app.add_option("--skill", skillName, "the autoplayer's skill")
      ->check(CLI::IsMember({"best", "good", "casual"}));
  app.add_option("--defi", defiDate,
                 "open that day's challenge (YYYY-MM-DD) before the script, as the welcome "
                 "screen's button does")
      ->check([](const std::string& d) {
        return tivlo::defi::parseDate(d)
                   ? std::string()
                   : "--defi needs a date YYYY-MM-DD from 2026-01-01, not " + d;
      });
  app.add_option("SCRIPT", scriptPath, "the script's file");
  app.footer("Script commands:\n" + tivlo::scriptHelp());
  if (const int code = tivlo::cli::parse(app, argc, argv, "tivlo-sim"); code >= 0) return code;

  if (autoplay) {
    tivlo::AutoplayOptions ao;
    ao.seed = opts.seed;
    ao.skill = *tivlo::skillFromName(skillName);
    ao.dataDir = opts.dataDir;
    ao.saveDir = opts.saveDir;
    ao.log = &std::cout;
    const auto r = tivlo::autoplay(ao);
    std::cout << (r.ok ? "reached " : "failed on ") << r.lastScreen << " after " << r.frames
              << " frames (seed " << ao.seed << ", skill " << tivlo::skillName(ao.skill) << ", "
              << r.gameOvers << " games lost)\n";
    if (!r.ok) {
      std::cerr << "tivlo-sim: " << r.error << "\n";
      return 1;
    }
    return 0;
  }
  std::string text;
  if (scriptPath.empty() || scriptPath == "-") {
    std::stringstream in;
    in << std::cin.rdbuf();
    text = in.str();
  } else if (auto file = tivlo::readFile(scriptPath)) {
    text = std::move(*file);
  } else {
    std::cerr << "tivlo-sim: cannot read " << scriptPath << "\n";
    return 2;
  }
  tivlo::Harness h(opts);
  h.ads.readyOnLoad = adverts;
  if (!defiDate.empty()) h.host().openChallenge(*tivlo::defi::parseDate(defiDate));
  auto result = tivlo::runScript(h, tivlo::parseScript(text), std::cout);
  if (!result.ok) {
    std::cerr << "tivlo-sim: " << result.error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// What no part of the tool expected (a file system error, memory running out) ends it with a
// message rather than an abort.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tivlo-sim: " << e.what() << "\n";
    return 1;
  }
}
