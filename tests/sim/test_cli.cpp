// The numbers of the tools' command lines: all of the word, in range, or refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "sim/cli.h"

namespace tivlo::cli {
namespace {

TEST(CommandLineNumbers, WholeNumbersAreAllOfTheWordAndInRange) {
  struct Case {
    const char* text;
    bool ok;
    std::uint64_t value;
  };
  // 18446744073709551615 is the largest 64-bit value and is taken; one more must be refused, not
  // wrapped round to 0. Signs, a leading space, an exponent and a hex prefix are refused too.
  const Case cases[] = {
      {"0", true, 0},    {"42", true, 42},  {"18446744073709551615", true, UINT64_MAX},
      {"abc", false, 0}, {"12x", false, 0}, {"-3", false, 0},
      {"", false, 0},    {" 4", false, 0},  {"18446744073709551616", false, 0},
      {"1e3", false, 0}, {"+5", false, 0},  {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    // No accepted case has the value 7, so a refused word that still wrote a 0 would show.
    std::uint64_t v = 7;
    EXPECT_EQ(parseWhole<std::uint64_t>(c.text, v, 0, UINT64_MAX), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 7u) << c.text;  // a refused word leaves the value alone
  }
  std::size_t n = 0;
  // The upper bound belongs to the range: with 1 to 1000, 1000 passes while 0 and 1001 fail.
  EXPECT_FALSE(parseWhole<std::size_t>("0", n, 1, 1000));
  EXPECT_FALSE(parseWhole<std::size_t>("1001", n, 1, 1000));
  EXPECT_TRUE(parseWhole<std::size_t>("1000", n, 1, 1000));
}

// Unlike the whole numbers, a decimal may carry a plus sign. 0, 65 and -1 are well formed but fall
// outside 0.01 to 64. The accepted values are exact in binary, so they can be compared with plain
// equality.
TEST(CommandLineNumbers, DecimalsArePlainAndInRange) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"2", true, 2},   {"0.5", true, 0.5}, {"+1.25", true, 1.25}, {"abc", false, 0},
      {"2x", false, 0}, {"1e1", false, 0},  {"nan", false, 0},     {"inf", false, 0},
      {"0", false, 0},  {"65", false, 0},   {"", false, 0},        {"-1", false, 0},
  };
  for (const Case& c : cases) {
    double v = -9;
    EXPECT_EQ(parseDecimal(c.text, v, 0.01, 64), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(CommandLineNumbers, AnOptionTakesItsValueEitherWayAndNamesItselfWhenRefused) {
  for (const char* form : {"--seed=5", "--seed 5"}) {
    // A fresh App and seed for each form, so the second form cannot pass on the value left by the
    // first.
    CLI::App app;
    std::uint64_t seed = 0;
    wholeOption<std::uint64_t>(app, "--seed", seed, 0, 100, "");
    app.parse(form, false);
    EXPECT_EQ(seed, 5u) << form;
  }
  CLI::App app;
  std::uint64_t seed = 0;
  wholeOption<std::uint64_t>(app, "--seed", seed, 0, 100, "");
  // Caught by hand because the message matters as well as the throw: it must name the option.
  try {
    app.parse("--seed abc", false);
    ADD_FAILURE() << "--seed abc was taken";
  } catch (const CLI::ParseError& e) {
    EXPECT_NE(std::string(e.what()).find("--seed needs a whole number"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace tivlo::cli
