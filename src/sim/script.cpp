/*
 * Turns script text into numbered lines of words and runs them against a harness, one command at a
 * time. Each command name is looked up in a table that gives its argument limits and its handler;
 * the same table makes the help text. A handler returns an empty string for success or the reason
 * it failed, and exceptions from the harness become reasons too. The first failure ends the run
 * with its line number, and what earlier commands did to the game stays.
 */
#include "sim/script.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>

#include "defi/calendar.h"
#include "effects/switch_keys.h"
#include "runtime/game.h"
#include "runtime/whole_number.h"

namespace tivlo {

// Blank lines and comments are dropped but still counted, so an error names the line as an editor
// shows it. Every line kept has at least one word, which runScript relies on when it reads the
// command name.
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
      // A '#' opens a comment only at the start of the first word; in "tap mine#2" it belongs to
      // the entity's name.
      if (l.words.empty() && w[0] == '#') break;
      l.words.push_back(w);
    }
    if (!l.words.empty()) lines.push_back(std::move(l));
  }
  return lines;
}

namespace {

// On refusal `out` keeps the value it had.
bool toInt(const std::string& s, long long& out, long long lo, long long hi) {
  const auto v = parseWhole<long long>(s, lo, hi);
  if (v) out = *v;
  return v.has_value();
}

bool toDouble(const std::string& s, double& out) {
  std::istringstream in(s);
  in >> out;
  // Reaching the end means the whole word was a number: "12px" stops at the p and is refused. The
  // comparison with itself rejects NaN, and the open bounds at one thousand million either way
  // reject infinities.
  return !in.fail() && in.eof() && out == out && out < 1e9 && out > -1e9;
}

// -1 means no key, which cannot clash with a real code because numbers are taken from 0 to
// 1048576.
int keyCode(const std::string& name) {
  if (name == "back") return kBackKey;
  long long v = 0;
  if (toInt(name, v, 0, 1 << 20)) return static_cast<int>(v);
  return -1;
}

// Frame counts a script may ask for in one command.
constexpr long long kMaxFrames = 100'000'000;

using Args = std::vector<std::string>;

// Handlers index their arguments without checking, since runScript has already compared the count
// with the command's limits.
std::string screenCmd(ScriptRun& r, const Args& a) {
  if (!r.h.game().screens().count(a[0])) return "no screen " + a[0];
  r.h.enter(a[0]);
  return {};
}

std::string setCmd(ScriptRun& r, const Args& a) {
  std::string value;
  // The words are joined again with single spaces, so a run of spaces in the script shrinks to
  // one. With a field name alone the value is the empty string.
  for (std::size_t i = 1; i < a.size(); ++i) value += (i > 1 ? " " : "") + a[i];
  if (!setStateField(r.h.state(), a[0], value)) return "cannot set " + a[0];
  return {};
}

std::string framesCmd(ScriptRun& r, const Args& a) {
  long long n = 0;
  if (!toInt(a[0], n, 0, kMaxFrames)) return "bad frame count";
  // The cast loses nothing, as kMaxFrames fits in an int.
  r.h.frames(static_cast<int>(n));
  return {};
}

std::string tapCmd(ScriptRun& r, const Args& a) {
  if (!r.h.tryEntity(a[0])) return "no entity " + a[0];
  r.h.tap(a[0]);
  return {};
}

std::string holdCmd(ScriptRun& r, const Args& a) {
  long long n = 0;
  if (!toInt(a[1], n, 0, kMaxFrames)) return "bad frame count";
  if (!r.h.tryEntity(a[0])) return "no entity " + a[0];
  r.h.hold(a[0], static_cast<int>(n));
  return {};
}

// One handler for both pointer commands, chosen at compile time. Both coordinates are read before
// the pointer changes, so a bad y does not leave it half moved.
template <bool kDown>
std::string pointerCmd(ScriptRun& r, const Args& a) {
  double x = 0, y = 0;
  if (!toDouble(a[0], x) || !toDouble(a[1], y)) return "bad position";
  kDown ? r.h.down(x, y) : r.h.move(x, y);
  return {};
}

std::string upCmd(ScriptRun& r, const Args&) {
  r.h.up();
  return {};
}

// The Harness method to call is a template argument, so key, keydown and keyup share the reading
// of the code.
template <void (Harness::*kAct)(int)>
std::string keyCmd(ScriptRun& r, const Args& a) {
  const int code = keyCode(a[0]);
  if (code < 0) return "bad key " + a[0];
  (r.h.*kAct)(code);
  return {};
}

std::string seedCmd(ScriptRun& r, const Args& a) {
  long long n = 0;
  // The upper limit is that of a signed 64-bit number, half the range the --seed option accepts; a
  // value that passes is not negative, so the cast keeps it.
  if (!toInt(a[0], n, 0, std::numeric_limits<long long>::max())) return "bad seed";
  r.h.random.seed(static_cast<std::uint64_t>(n));
  return {};
}

std::string spellCmd(ScriptRun& r, const Args& a) {
  // Letters that the boxes do not hold make this throw, and runScript reports the exception's text
  // as the reason.
  r.h.spell(a[0]);
  return {};
}

std::string spellBestCmd(ScriptRun& r, const Args&) {
  r.h.spellBest();
  return {};
}

std::string playBestCmd(ScriptRun& r, const Args&) {
  r.h.playBest();
  return {};
}

std::string waitReadyCmd(ScriptRun& r, const Args& a) {
  // Stays at 1000 when the script gives no limit.
  long long n = 1000;
  if (!a.empty() && !toInt(a[0], n, 0, kMaxFrames)) return "bad frame count";
  r.h.waitReady(static_cast<int>(n));
  return {};
}

std::string playUntilCmd(ScriptRun& r, const Args& a) {
  Harness& h = r.h;
  long long most = 0;
  if (!toInt(a[1], most, 0, 100'000)) return "bad word count";
  if (!h.game().screens().count(a[0])) return "no screen " + a[0];
  const std::string start = h.game().screenName();
  // The goal is tested first, so it counts even when the last allowed word reaches it. With N at
  // 2, two words are played, and the third pass fails if the start screen is still showing. With N
  // at 0 the command succeeds only when the goal is already on screen.
  for (long long played = 0; h.game().screenName() != a[0]; ++played) {
    if (h.game().screenName() != start)
      return "the game went to " + h.game().screenName() + ", not " + a[0];
    if (played == most) return "still on " + start + " after " + a[1] + " words";
    h.playBest();
    // This also returns when the screen changes, and the next pass decides whether it is the
    // wanted one. Each wait has the default limit of frames, and running past it fails the
    // command.
    h.waitReady();
  }
  return {};
}

std::string switchCmd(ScriptRun& r, const Args& a) {
  const auto which = effects::switchForKey(a[0]);
  if (!which) return "no switch " + a[0] + " (F6, F7, F8 or F10)";
  if (!r.h.effects()) return "no effects layer to switch";
  r.h.effects()->toggle(*which);
  return {};
}

std::string expectScreenCmd(ScriptRun& r, const Args& a) {
  if (r.h.game().screenName() != a[0]) return "on " + r.h.game().screenName() + ", not " + a[0];
  return {};
}

std::string defiCmd(ScriptRun& r, const Args& a) {
  const auto date = defi::parseDate(a[0]);
  if (!date) return "bad date " + a[0] + " (YYYY-MM-DD, from 2026-01-01)";
  // An attempt under way is not replaced; the script has to finish it first.
  if (r.h.host().challenge().running()) return "a challenge is already under way";
  r.h.host().openChallenge(*date);
  return {};
}

std::string shareCmd(ScriptRun& r, const Args&) {
  const auto& c = r.h.host().challenge();
  if (!c.opened() || c.running()) return "no challenge has ended";
  r.out << c.shareText() << '\n';
  return {};
}

std::string dumpCmd(ScriptRun& r, const Args&) {
  r.out << r.h.dump() << '\n';
  // Called after the line is written, with the harness as it was dumped; the callback is optional.
  if (r.onDump) r.onDump(r.h);
  return {};
}

}  // namespace

// Each row gives the name, the arguments as shown in the help, the fewest and most words allowed
// (-1 for no upper limit), the help text and the handler. The table is built at the first call and
// lives as long as the program, so references and pointers into it stay valid.
const std::vector<ScriptCommand>& scriptCommands() {
  // clang-format off
  static const std::vector<ScriptCommand> kCommands{
      {"screen", "NAME", 1, 1, "enter a screen at once", screenCmd},
      {"set", "FIELD VALUE", 1, -1, "set a field of the game state", setCmd},
      {"seed", "N", 1, 1, "re-seed the random source (the deals that follow replay with it)", seedCmd},
      {"frames", "N", 1, 1, "run N frames", framesCmd},
      {"tap", "NAME", 1, 1, "one frame with the pointer down on the entity's centre, then released", tapCmd},
      {"hold", "NAME FRAMES", 2, 2, "the pointer down on the entity's centre for FRAMES frames", holdCmd},
      {"down", "X Y", 2, 2, "the pointer down at a point (screen units), held", pointerCmd<true>},
      {"move", "X Y", 2, 2, "the pointer moved to a point (screen units)", pointerCmd<false>},
      {"up", "", 0, 0, "the pointer let go", upCmd},
      {"key", "back|CODE", 1, 1, "a key held for one frame", keyCmd<&Harness::key>},
      {"keydown", "back|CODE", 1, 1, "a key held from now on", keyCmd<&Harness::keyDown>},
      {"keyup", "back|CODE", 1, 1, "a held key let go", keyCmd<&Harness::keyUp>},
      {"spell", "WORD", 1, 1, "tap the full boxes that hold the word's letters, lowest slot first, one tap after another (an error when the boxes do not hold them)", spellCmd},
      {"spell-best", "", 0, 0, "spell the longest dictionary word of the boxes, without playing it", spellBestCmd},
      {"play-best", "", 0, 0, "spell the longest dictionary word of the boxes and tap the pad", playBestCmd},
      {"wait-ready", "[MAX]", 0, 1, "run frames until the hero may attack again with the monster waiting, or the screen changes (at most MAX frames, 1000 by default)", waitReadyCmd},
      {"play-until", "SCREEN N", 2, 2, "play-best and wait-ready until the game shows SCREEN (an error on any other screen, or after N words)", playUntilCmd},
      {"switch", "F6|F7|F8", 1, 1, "turn one of the words' extras on or off, as its desk key does (F6 the accents, F7 the best word, F8 the chapter's words)", switchCmd},
      {"expect-screen", "NAME", 1, 1, "an error unless the game shows that screen", expectScreenCmd},
      {"defi", "YYYY-MM-DD", 1, 1, "open that day's challenge at once, as the welcome screen's button does", defiCmd},
      {"share", "", 0, 0, "print the share text of the challenge that ended last", shareCmd},
      {"dump", "", 0, 0, "print the game as one JSON line", dumpCmd},
  };
  // clang-format on
  return kCommands;
}

std::string scriptHelp() {
  std::string out;
  for (const ScriptCommand& c : scriptCommands()) {
    std::string head = std::string("  ") + c.name + (*c.args ? " " : "") + c.args;
    // Pads the head to 26 characters so the help texts line up: "  seed N" has 8 and gets 18
    // spaces. A head longer than 24 would still be followed by two spaces.
    head.resize(std::max<std::size_t>(head.size() + 2, 26), ' ');
    out += head + c.help + "\n";
  }
  return out;
}

ScriptResult runScript(Harness& h, const std::vector<ScriptLine>& lines, std::ostream& out,
                       const std::function<void(Harness&)>& onDump) {
  ScriptRun run{h, out, onDump};
  const auto& commands = scriptCommands();
  for (const ScriptLine& l : lines) {
    auto fail = [&](const std::string& why) {
      return ScriptResult{false, "line " + std::to_string(l.number) + ": " + why};
    };
    const std::string& name = l.words[0];
    const auto c = std::find_if(commands.begin(), commands.end(),
                                [&](const ScriptCommand& k) { return name == k.name; });
    if (c == commands.end()) return fail("unknown command: " + name);
    const Args args(l.words.begin() + 1, l.words.end());
    const auto n = static_cast<int>(args.size());
    // The count leaves out the command name: "hold mine" has one argument where two are needed,
    // and fails with "hold takes NAME FRAMES".
    if (n < c->minArgs || (c->maxArgs >= 0 && n > c->maxArgs))
      return fail(name + (*c->args ? " takes " + std::string(c->args) : " takes nothing"));
    // The harness reports a missing entity, an impossible word or a wait that is too long by
    // throwing; catching it here gives these failures a line number as well.
    try {
      if (std::string why = c->run(run, args); !why.empty()) return fail(why);
    } catch (const std::exception& e) {
      return fail(e.what());
    }
    // Once the game has asked to quit, the remaining lines are not run or checked, and the script
    // ends without an error.
    if (h.game().quitRequested()) break;
  }
  return {};
}

}  // namespace tivlo
