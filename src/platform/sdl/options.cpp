#include "platform/sdl/options.h"

#include <charconv>

namespace tivlo::desktop {

namespace {

bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const char* b, const char* e, int& out) {
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && out >= 16 && out <= 16384;
  };
  return number(text.data(), text.data() + x, w) &&
         number(text.data() + x + 1, text.data() + text.size(), h);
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
  // "--seed=5" is "--seed 5", as in every tool of the game; a flag given a value is refused.
  std::vector<std::string> args;
  for (const std::string& a : given) {
    const auto eq = a.find('=');
    if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
      const std::string name = a.substr(0, eq);
      if (name == "--fullscreen" || name == "--no-ads" || name == "--help") {
        r.error = name + " takes no value";
        return r;
      }
      args.push_back(name);
      args.push_back(a.substr(eq + 1));
    } else {
      args.push_back(a);
    }
  }
  if (envAdUnit) o.adUnit = envAdUnit;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-ads") {
      o.noAds = true;
    } else if (a == "-h" || a == "--help") {
      o.help = true;
    } else if (a == "--save" || a == "--data" || a == "--dump-state" || a == "--screenshot" ||
               a == "--script") {
      if (!value(v)) return r;
      if (a == "--save") o.saveDir = v;
      if (a == "--data") o.dataDir = v;
      if (a == "--dump-state") o.dumpState = v;
      if (a == "--screenshot") o.screenshotDir = v;
      if (a == "--script") o.script = v;
    } else if (a == "--ad-unit") {
      if (!value(v)) return r;
      o.adUnit = v;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t s = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      if (ec != std::errc() || p != v.data() + v.size()) {
        r.error = "--seed needs a whole number, not " + v;
        return r;
      }
      o.seed = s;
    } else if (a == "--size") {
      if (!value(v)) return r;
      if (!parseSize(v, o.width, o.height)) {
        r.error = "--size needs WIDTHxHEIGHT in pixels";
        return r;
      }
    } else {
      r.error = "unknown option " + a;
      return r;
    }
  }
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
