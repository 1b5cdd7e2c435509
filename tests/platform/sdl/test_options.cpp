// The desktop command line, the font table and where the game's data is looked for.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/data_dirs.h"
#include "platform/sdl/fonts_table.h"
#include "platform/sdl/options.h"
#include "platform/sdl/view.h"

namespace tivlo::desktop {
namespace {

using Args = std::vector<std::string>;

// Each row goes through parseOptions with its own arguments and environment value. The error must
// be empty, then the row's predicate looks at just the fields that row is about, so a new option
// needs one row and leaves the others alone.
TEST(DesktopOptions, CommandLinesParse) {
  struct Case {
    Args args;
    // Stands for the advert unit found in the environment, null when there is none. It is handed
    // over as an argument, so no row has to change the process's real environment.
    const char* env;
    std::function<bool(const Options&)> check;
    const char* what;
  };
  const Case cases[] = {
      // clang-format off
      {{}, nullptr, [](const Options& o) { return !o.fullscreen && o.adUnit.empty() && !o.seed; },
       "nothing given"},
      {{"--fullscreen"}, nullptr, [](const Options& o) { return o.fullscreen; }, "full screen"},
      {{"--save", "/tmp/s", "--data", "/tmp/d"}, nullptr,
       [](const Options& o) { return o.saveDir == "/tmp/s" && o.dataDir == "/tmp/d"; }, "folders"},
      {{}, "env-unit", [](const Options& o) { return o.adUnit == "env-unit"; },
       "unit from the environment"},
      {{"--ad-unit", "cli-unit"}, "env-unit",
       [](const Options& o) { return o.adUnit == "cli-unit"; },
       "the command line wins over the environment"},
      {{"--ad-unit", "u", "--no-ads"}, "env-unit",
       [](const Options& o) { return o.noAds && o.adUnit.empty(); }, "no adverts clears the unit"},
      {{"--seed", "42"}, nullptr, [](const Options& o) { return o.seed == 42u; }, "seed"},
      {{"--size", "360x640"}, nullptr,
       [](const Options& o) { return o.width == 360 && o.height == 640; }, "size"},
      {{"--screenshot", "out", "--script", "s.txt"}, nullptr,
       [](const Options& o) { return o.screenshotDir == "out" && o.script == "s.txt"; }, "pictures"},
      {{"--dump-state", "st.txt"}, nullptr,
       [](const Options& o) { return o.dumpState == "st.txt"; }, "state report"},
      {{"--seed=42", "--size=360x640", "--save=/tmp/a=b"}, nullptr,
       [](const Options& o) {
         // The option ends at the first "=", so --save=/tmp/a=b keeps /tmp/a=b whole as its
         // folder. A split at the last one would look for an option called --save=/tmp/a.
         return o.seed == 42u && o.width == 360 && o.saveDir == "/tmp/a=b";
       },
       "values after ="},
      // clang-format on
  };
  for (const Case& c : cases) {
    ParseResult r = parseOptions(c.args, c.env);
    EXPECT_EQ(r.error, "") << c.what;
    EXPECT_TRUE(c.check(r.options)) << c.what;
  }
}

// Holds only that each line gives some error; the wording is pinned by the next test. Numbers must
// be whole to their last character (12x is refused), an empty value counts as a missing one, and
// each side of a size has to be in range.
TEST(DesktopOptions, BadCommandLinesAreRefused) {
  const Args cases[] = {
      {"--save"},          {"--seed", "x"},       {"--seed", "-3"},   {"--size", "360"},
      {"--size", "0x640"}, {"--size", "9x99999"}, {"--bogus"},        {"--screenshot", "out"},
      {"--script", "s"},   {"--ad-unit"},         {"--data", ""},     {"--seed=abc"},
      {"--seed="},         {"--seed", "12x"},     {"--fullscreen=1"}, {"--size=360"},
  };
  for (const Args& a : cases) {
    std::string line;
    // The rows carry no label, so the words are joined again to show which command line failed.
    for (const auto& w : a) line += w + " ";
    EXPECT_NE(parseOptions(a, nullptr).error, "") << line;
  }
}

// What the game says of a bad command line (main prints it, then the usage, and exits with 2):
// the first fault from the left, in these words, which ./play.sh passes on to the player.
TEST(DesktopOptions, EachFaultIsNamedInItsOwnWords) {
  struct Case {
    Args args;
    const char* said;
  };
  // The wording is compared exactly. An unknown option is named without its value, so --bogus=3 is
  // reported as --bogus. The same two faults given in both orders, --bogus with --seed x, show
  // that the leftmost one is reported.
  const Case cases[] = {
      // clang-format off
      {{"--save"}, "--save needs a value"},
      {{"--data", ""}, "--data needs a value"},
      {{"--seed="}, "--seed needs a value"},
      {{"--ad-unit"}, "--ad-unit needs a value"},
      {{"--seed", "x"}, "--seed needs a whole number, not x"},
      {{"--seed=-3"}, "--seed needs a whole number, not -3"},
      {{"--size", "360"}, "--size needs WIDTHxHEIGHT in pixels"},
      {{"--size=15x640"}, "--size needs WIDTHxHEIGHT in pixels"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--bogus=3"}, "unknown option --bogus"},
      {{"stray"}, "unknown option stray"},
      {{"-x"}, "unknown option -x"},
      {{"--fullscreen=1"}, "--fullscreen takes no value"},
      {{"--no-ads=yes"}, "--no-ads takes no value"},
      {{"--help=x"}, "--help takes no value"},
      {{"--screenshot", "out"}, "--screenshot needs --script FILE"},
      {{"--script", "s"}, "--script goes with --screenshot DIR"},
      {{"--bogus", "--seed", "x"}, "unknown option --bogus"},
      {{"--seed", "x", "--bogus"}, "--seed needs a whole number, not x"},
      {{"--seed", "1", "stray", "--size", "1"}, "unknown option stray"},
      // clang-format on
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& w : c.args) line += w + " ";
    EXPECT_EQ(parseOptions(c.args, nullptr).error, c.said) << line;
  }
  // Asked for help, a repeated option (the last one counts), a value that is an "=" itself.
  const ParseResult help = parseOptions({"-h"}, nullptr);
  // Help is a flag on a parse without fault, not an error, so a caller has to look at both fields.
  EXPECT_TRUE(help.error.empty() && help.options.help);
  EXPECT_TRUE(parseOptions({"--help"}, nullptr).options.help);
  // The two spellings are mixed on purpose: --seed 1 followed by --seed=2 must set the same field,
  // leaving 2.
  const ParseResult twice = parseOptions({"--seed", "1", "--seed=2", "--size", "20x30"}, nullptr);
  EXPECT_EQ(twice.error, "");
  EXPECT_EQ(twice.options.seed, 2u);
  EXPECT_EQ(parseOptions({"--ad-unit==x"}, nullptr).options.adUnit, "=x");
}

// The three settings come in as arguments, null for unset, and an empty string counts as unset
// too. An empty message means the game may go on and try; any other text is the refusal itself.
TEST(DesktopDisplay, NoDisplayIsSaidAndAnyDisplayOrDriverIsTried) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* driver;
    bool refused;
  } cases[] = {
      {nullptr, nullptr, nullptr, true},  // a plain SSH session
      {"", "", "", true},                 // set, but to nothing
      {":0", nullptr, nullptr, false},
      {nullptr, "wayland-0", nullptr, false},
      {nullptr, nullptr, "kmsdrm", false},  // asked for by the player: SDL tries it
  };
  for (const Case& c : cases) {
    const std::string said = noDisplayMessage(c.display, c.wayland, c.driver);
    EXPECT_EQ(!said.empty(), c.refused) << said;
    // The wording checks below make sense only for a refusal, as an accepted row has an empty
    // message.
    if (!c.refused) continue;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("desktop session"), std::string::npos) << said;
    EXPECT_NE(said.find("--screenshot"), std::string::npos) << said;
  }
}

// The game itself, started with no display: its one line and a failure, at once, not a game
// running unseen until killed (the timeout stops that one).
TEST(DesktopDisplay, TheGameStartedWithoutADisplayExitsWithItsLine) {
  char dir[] = "/tmp/tivlo-nodisplay-XXXXXX";
  // mkdtemp writes the folder's final name over the X's, so dir must be a writable array and not a
  // pointer to a literal. The fresh folder keeps the run away from a player's own saves.
  ASSERT_NE(mkdtemp(dir), nullptr);
  // Clearing the three variables gives the child the same state as the all-null row above. Only
  // standard output comes through popen, so 2>&1 is needed to catch a line written to standard
  // error.
  const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                          "timeout 20 " + TIVLO_EXE + " --save " + dir + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  // pclose waits for the child and returns a wait status, not an exit code, so WIFEXITED has to
  // hold before WEXITSTATUS means anything.
  const int status = pclose(p);
  // Removed before the checks, because a failing ASSERT returns from the test at once and would
  // leave the folder behind.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 1) << "124 is the timeout: " << out;
  // The whole output is compared, so one extra line from the game, even a warning, fails the test.
  EXPECT_EQ(out, noDisplayMessage(nullptr, nullptr, nullptr));
}

TEST(DesktopFontTable, RowsParse) {
  // The header, blank lines and # lines give no font, and a bad row is dropped without spoiling
  // its neighbours. A missing outline reads as 0, a line may end in CRLF, the size must be a
  // number above zero, and a file that climbs out of the folder is refused.
  const auto t = parseFontTable(
      "name\tfile\tsize\toutline\n"
      "fontacc\tQuicksand-Medium.ttf\t22\t1\n"
      "\n"
      "# a comment\n"
      "fontbig\tlobster.otf\t60.5\t0\r\n"
      "fontnooutline\tlobster.otf\t30\n"
      "fontbadsize\tlobster.otf\tbig\t1\n"
      "fontzero\tlobster.otf\t0\t1\n"
      "fontpath\t../../etc/passwd\t20\t0\n"
      "fontshort\tlobster.otf\n");
  struct Case {
    const char* name;
    bool present;
    const char* file;
    double size, outline;
  };
  const Case cases[] = {
      // clang-format off
      {"fontacc", true, "Quicksand-Medium.ttf", 22, 1}, {"fontbig", true, "lobster.otf", 60.5, 0},
      {"fontnooutline", true, "lobster.otf", 30, 0},    {"fontbadsize", false, "", 0, 0},
      {"fontzero", false, "", 0, 0},                    {"fontpath", false, "", 0, 0},
      {"fontshort", false, "", 0, 0},                   {"name", false, "", 0, 0},
      // clang-format on
  };
  for (const Case& c : cases) {
    auto it = t.find(c.name);
    // Must be an ASSERT: going on with a missing row would dereference the end iterator below.
    ASSERT_EQ(it != t.end(), c.present) << c.name;
    if (!c.present) continue;
    EXPECT_EQ(it->second.file, c.file) << c.name;
    EXPECT_EQ(it->second.size, c.size) << c.name;
    EXPECT_EQ(it->second.outline, c.outline) << c.name;
  }
}

// The scale is the smaller of w/640 and h/1136, and the space left over is halved into the
// offsets. For 320x1136 that is min(0.5, 1) = 0.5, a picture 568 high, and (1136 - 568) / 2 = 284
// above it.
TEST(DesktopView, TheDesignIsLetterboxedAndCentred) {
  struct Case {
    double w, h, scale, ox, oy;
  };
  const Case cases[] = {
      {640, 1136, 1, 0, 0},      // the design size
      {1280, 2272, 2, 0, 0},     // twice
      {1000, 1136, 1, 180, 0},   // wider: bars left and right
      {640, 2000, 1, 0, 432},    // taller: bars above and below
      {320, 1136, 0.5, 0, 284},  // narrower
  };
  for (const Case& c : cases) {
    const View v = View::fit(c.w, c.h, 640, 1136);
    EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(v.offsetX, c.ox) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(v.offsetY, c.oy) << c.w << "x" << c.h;
    // Going out and back must return the same point under every scale and offset, or a position on
    // the window would map to the wrong place in the design.
    EXPECT_DOUBLE_EQ(v.toDesignX(v.toOutX(123)), 123);
    EXPECT_DOUBLE_EQ(v.toDesignY(v.toOutY(456)), 456);
  }
}

TEST(DesktopDataDirs, FoundFromTheExecutableNeverTheCurrentDirectory) {
  const auto candidates = dataDirCandidates("/opt/somewhere/bin/tivlo");
  // Without this an empty list would pass the loop below unchecked.
  ASSERT_FALSE(candidates.empty());
  for (const auto& d : candidates) {
    EXPECT_TRUE(d.is_absolute()) << d;
  }
  // The installed layout: PREFIX/bin/tivlo reads PREFIX/share/tivlo.
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), "/opt/somewhere/share/tivlo"),
            candidates.end());
  // An executable path that is not absolute would lead into the current directory: only the
  // configured install folder is left.
  for (const char* exe : {"", "tivlo", "bin/tivlo"}) {
    for (const auto& d : dataDirCandidates(exe)) EXPECT_TRUE(d.is_absolute()) << exe << ": " << d;
  }
  // This build's own executable finds the build tree's assembled data.
  EXPECT_EQ(findDataDir(TIVLO_EXE).lexically_normal(),
            std::filesystem::path(TIVLO_BUILD_ASSETS).lexically_normal());
}

}  // namespace
}  // namespace tivlo::desktop
