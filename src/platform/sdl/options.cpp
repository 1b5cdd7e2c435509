#include "platform/sdl/options.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "runtime/whole_number.h"
#include "sim/cli.h"

namespace tivlo::desktop {

namespace {

bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](std::string_view digits, int& out) {
    const auto pixels = parseWhole<int>(digits, 16, 16384);
    if (pixels) out = *pixels;
    return pixels.has_value();
  };
  const std::string_view all(text);
  return number(all.substr(0, x), w) && number(all.substr(x + 1), h);
}

}  // namespace

const char* usageText() {
  return "usage: tivlo [--fullscreen] [--size WxH] [--save DIR] [--data DIR]\n"
         "             [--ad-unit ID | --no-ads] [--seed N] [--dump-state FILE]\n"
         "       tivlo --screenshot DIR --script FILE [--size WxH] [--seed N] [--data DIR]\n"
         "\n"
         "  --fullscreen       start full screen (F11 switches at any time)\n"
         "  --size WxH         the window's size in pixels (default: fits the screen)\n"
         "  --save DIR         where the game keeps its saves (default: the user's data folder)\n"
         "  --data DIR         the game's data: dicto.ini, images/, fonts/, sounds/\n"
         "  --ad-unit ID       the advert unit (or TIVLO_AD_UNIT); without one, no adverts\n"
         "  --no-ads           no adverts at all\n"
         "  --seed N           a fixed seed for the letters (default: a fresh one)\n"
         "  --dump-state FILE  rewrite FILE with the game's state a few times a second\n"
         "  --screenshot DIR   no window: run the tivlo-sim script of --script and write\n"
         "                     DIR/0001.png ... after each of its dumps (its commands:\n"
         "                     tivlo-sim --help)\n";
}

ParseResult parseOptions(const std::vector<std::string>& given, const char* envAdUnit) {
  ParseResult r;
  Options& o = r.options;
  if (envAdUnit) o.adUnit = envAdUnit;
  // A switch takes no value (CLI11 would read "--fullscreen=0" as off).
  for (const std::string& a : given) {
    const auto eq = a.find('=');
    if (eq == std::string::npos || a.rfind("--", 0) != 0) continue;
    const std::string name = a.substr(0, eq);
    if (name == "--fullscreen" || name == "--no-ads" || name == "--help") {
      r.error = name + " takes no value";
      return r;
    }
  }

  // "--seed 5" and "--seed=5" alike, as in every tool of the game; the last of a repeated
  // option counts; a word that is no option is kept back and named below. The help is an
  // option like the others: main prints it.
  CLI::App app{"", "tivlo"};
  app.set_help_flag();
  app.allow_extras();
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_flag("--fullscreen", o.fullscreen);
  app.add_flag("--no-ads", o.noAds);
  app.add_flag("-h,--help", o.help);
  // An option with a value: none, or an empty one, is refused; its check runs as it is met, so
  // the first fault from the left is the one said.
  auto valued = [&app](const std::string& name,
                       const std::function<void(const std::string&)>& take) {
    app.add_option_function<std::string>(name,
                                         [name, take](const std::string& v) {
                                           if (v.empty())
                                             throw CLI::ValidationError(name + " needs a value");
                                           take(v);
                                         })
        ->expected(0, 1)
        ->trigger_on_parse();
  };
  valued("--save", [&o](const std::string& v) { o.saveDir = v; });
  valued("--data", [&o](const std::string& v) { o.dataDir = v; });
  valued("--dump-state", [&o](const std::string& v) { o.dumpState = v; });
  valued("--screenshot", [&o](const std::string& v) { o.screenshotDir = v; });
  valued("--script", [&o](const std::string& v) { o.script = v; });
  valued("--ad-unit", [&o](const std::string& v) { o.adUnit = v; });
  valued("--seed", [&o](const std::string& v) {
    std::uint64_t s = 0;
    if (!cli::parseWhole(v, s, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()))
      throw CLI::ValidationError("--seed needs a whole number, not " + v);
    o.seed = s;
  });
  valued("--size", [&o](const std::string& v) {
    if (!parseSize(v, o.width, o.height))
      throw CLI::ValidationError("--size needs WIDTHxHEIGHT in pixels");
  });

  // The first word that is no option, met before any other fault: "--bogus=3" is "--bogus".
  auto unknown = [&app]() -> std::string {
    const std::vector<std::string> rest = app.remaining();
    if (rest.empty()) return {};
    const std::string& a = rest.front();
    return "unknown option " + (a.rfind("--", 0) == 0 ? a.substr(0, a.find('=')) : a);
  };
  // CLI11 takes its words last first.
  std::vector<std::string> reversed(given.rbegin(), given.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    r.error = unknown();
    if (r.error.empty()) r.error = e.what();
    return r;
  }
  r.error = unknown();
  if (!r.error.empty()) return r;
  if (o.noAds) o.adUnit.clear();
  if (!o.screenshotDir.empty() && o.script.empty()) r.error = "--screenshot needs --script FILE";
  if (o.screenshotDir.empty() && !o.script.empty()) r.error = "--script goes with --screenshot DIR";
  return r;
}

std::string noDisplayMessage(const char* display, const char* waylandDisplay,
                             const char* sdlVideoDriver) {
  auto set = [](const char* v) { return v && *v; };
  if (set(display) || set(waylandDisplay) || set(sdlVideoDriver)) return {};
  return "tivlo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set): start the game "
         "from a desktop session, or take its screens without a window with --screenshot DIR "
         "--script FILE\n";
}

}  // namespace tivlo::desktop
