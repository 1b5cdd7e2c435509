#include "sim/script.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>

#include "runtime/game.h"

namespace tivlo {

std::vector<ScriptLine> parseScript(const std::string& text) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    ScriptLine l;
    l.number = number;
    std::string w;
    while (words >> w) {
      if (l.words.empty() && w[0] == '#') break;
      l.words.push_back(w);
    }
    if (!l.words.empty()) lines.push_back(std::move(l));
  }
  return lines;
}

namespace {

bool toInt(const std::string& s, long long& out, long long lo, long long hi) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool toDouble(const std::string& s, double& out) {
  std::istringstream in(s);
  in >> out;
  return !in.fail() && in.eof() && out == out && out < 1e9 && out > -1e9;
}

int keyCode(const std::string& name) {
  if (name == "back") return kBackKey;
  long long v = 0;
  if (toInt(name, v, 0, 1 << 20)) return static_cast<int>(v);
  return -1;
}

// Frame counts a script may ask for in one command.
constexpr long long kMaxFrames = 100'000'000;

}  // namespace

ScriptResult runScript(Harness& h, const std::vector<ScriptLine>& lines, std::ostream& out,
                       const std::function<void(Harness&)>& onDump) {
  for (const ScriptLine& l : lines) {
    const auto& w = l.words;
    auto fail = [&](const std::string& why) {
      return ScriptResult{false, "line " + std::to_string(l.number) + ": " + why};
    };
    const std::string& cmd = w[0];
    try {
      if (cmd == "screen" && w.size() == 2) {
        if (!h.game().screens().count(w[1])) return fail("no screen " + w[1]);
        h.enter(w[1]);
      } else if (cmd == "set" && w.size() >= 2) {
        std::string value;
        for (std::size_t i = 2; i < w.size(); ++i) value += (i > 2 ? " " : "") + w[i];
        if (!setStateField(h.state(), w[1], value)) return fail("cannot set " + w[1]);
      } else if (cmd == "frames" && w.size() == 2) {
        long long n = 0;
        if (!toInt(w[1], n, 0, kMaxFrames)) return fail("bad frame count");
        h.frames(static_cast<int>(n));
      } else if (cmd == "tap" && w.size() == 2) {
        if (!h.tryEntity(w[1])) return fail("no entity " + w[1]);
        h.tap(w[1]);
      } else if (cmd == "hold" && w.size() == 3) {
        long long n = 0;
        if (!toInt(w[2], n, 0, kMaxFrames)) return fail("bad frame count");
        if (!h.tryEntity(w[1])) return fail("no entity " + w[1]);
        h.hold(w[1], static_cast<int>(n));
      } else if ((cmd == "down" || cmd == "move") && w.size() == 3) {
        double x = 0, y = 0;
        if (!toDouble(w[1], x) || !toDouble(w[2], y)) return fail("bad position");
        cmd == "down" ? h.down(x, y) : h.move(x, y);
      } else if (cmd == "up" && w.size() == 1) {
        h.up();
      } else if ((cmd == "key" || cmd == "keydown" || cmd == "keyup") && w.size() == 2) {
        int code = keyCode(w[1]);
        if (code < 0) return fail("bad key " + w[1]);
        if (cmd == "key") h.key(code);
        if (cmd == "keydown") h.keyDown(code);
        if (cmd == "keyup") h.keyUp(code);
      } else if (cmd == "seed" && w.size() == 2) {
        long long n = 0;
        if (!toInt(w[1], n, 0, std::numeric_limits<long long>::max())) return fail("bad seed");
        h.random.seed(static_cast<std::uint64_t>(n));
      } else if (cmd == "spell" && w.size() == 2) {
        h.spell(w[1]);
      } else if (cmd == "play-best" && w.size() == 1) {
        h.playBest();
      } else if (cmd == "wait-ready" && (w.size() == 1 || w.size() == 2)) {
        long long n = 1000;
        if (w.size() == 2 && !toInt(w[1], n, 0, kMaxFrames)) return fail("bad frame count");
        h.waitReady(static_cast<int>(n));
      } else if (cmd == "play-until" && w.size() == 3) {
        long long most = 0;
        if (!toInt(w[2], most, 0, 100'000)) return fail("bad word count");
        if (!h.game().screens().count(w[1])) return fail("no screen " + w[1]);
        const std::string start = h.game().screenName();
        for (long long played = 0; h.game().screenName() != w[1]; ++played) {
          if (h.game().screenName() != start)
            return fail("the game went to " + h.game().screenName() + ", not " + w[1]);
          if (played == most) return fail("still on " + start + " after " + w[2] + " words");
          h.playBest();
          h.waitReady();
        }
      } else if (cmd == "expect-screen" && w.size() == 2) {
        if (h.game().screenName() != w[1])
          return fail("on " + h.game().screenName() + ", not " + w[1]);
      } else if (cmd == "dump" && w.size() == 1) {
        out << h.dump() << '\n';
        if (onDump) onDump(h);
      } else {
        return fail("unknown command: " + cmd);
      }
    } catch (const std::exception& e) {
      return fail(e.what());
    }
    if (h.game().quitRequested()) break;
  }
  return {};
}

}  // namespace tivlo
