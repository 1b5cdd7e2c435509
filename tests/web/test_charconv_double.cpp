// The browser build's stand-in for to_chars / from_chars of double must write and read numbers
// exactly as a complete C++ library does, or saved INI numbers would differ between builds.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/web/compat/charconv_double.h"

namespace {

// Gives the reference text. to_chars writes no terminator, so the string is cut at the returned
// end pointer; the longest shortest form of a double takes 24 characters, well inside 64.
std::string library(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string standIn(double v) {
  char buf[64];
  auto r = tivlo::web::compat::toChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

TEST(CharconvDouble, WritesTheSameShortestTextAsTheLibrary) {
  // The shorter of plain and exponent notation wins, and a tie goes to plain. So 100 stays "100"
  // rather than "1e+02", 1e15 becomes "1e+15", and 0.000123 ties with "1.23e-04" at eight
  // characters and stays plain.
  const double cases[] = {0.0,
                          -0.0,
                          1,
                          -1,
                          0.5,
                          0.1,
                          0.2 + 0.1,
                          1.0 / 3,
                          2.5,
                          100,
                          1234.5678,
                          1e15,
                          1e16,
                          1e20,
                          1e21,
                          1e22,
                          123456789012345678.0,
                          1e-5,
                          1e-7,
                          0.000123,
                          5e-324,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          299792458,
                          -42.125,
                          6.02214076e23};
  for (double v : cases) EXPECT_EQ(standIn(v), library(v)) << v;
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 2000; ++i) {
    double v = 0;
    // Drawing bit patterns instead of values spreads the cases over the whole exponent range and
    // both signs; the patterns for infinity and NaN are skipped below.
    const std::uint64_t b = bits(rng);
    std::memcpy(&v, &b, sizeof v);
    if (!std::isfinite(v)) continue;
    // ASSERT stops at the first mismatch, so a broken conversion does not print up to 2000
    // failures.
    ASSERT_EQ(standIn(v), library(v)) << v;
  }
}

TEST(CharconvDouble, ReportsAShortBuffer) {
  // "1234.5" needs six characters and only three fit.
  char buf[3];
  auto r = tivlo::web::compat::toChars(buf, buf + sizeof buf, 1234.5);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}

TEST(CharconvDouble, ReadsLikeTheLibrary) {
  const char* cases[] = {"1.5",   "-0",     "1e5",   " 1",   "+1",   "0x10",    "abc",
                         "1e400", "1e-400", "inf",   "-nan", ".5",   "5.",      "1.2.3",
                         "-",     "",       "12abc", "007",  "1E+3", "-.25e-2", "e5"};
  for (const char* text : cases) {
    const std::string s = text;
    double a = -99, b = -99;
    auto ra = std::from_chars(s.data(), s.data() + s.size(), a);
    auto rb = tivlo::web::compat::fromChars(s.data(), s.data() + s.size(), b);
    EXPECT_EQ(ra.ec, rb.ec) << '"' << s << '"';
    // The stopping place matters as much as the value: "12abc" ends at offset 2, "1.2.3" at 3, and
    // "0x10" at 1 because only the zero is read.
    EXPECT_EQ(ra.ptr - s.data(), rb.ptr - s.data()) << '"' << s << '"';
    // NaN never equals itself, so for "-nan" only the error code and stopping place are compared.
    if (ra.ec == std::errc() && !std::isnan(a)) {
      EXPECT_EQ(a, b) << '"' << s << '"';
      // -0.0 == 0.0 holds, so the comparison above would miss a lost sign on "-0".
      EXPECT_EQ(std::signbit(a), std::signbit(b)) << '"' << s << '"';
    }
  }
}

}  // namespace
