// std::to_chars and std::from_chars for double, which the C++ library of Debian's Emscripten
// (libc++ 13) lacks; the core's INI numbers use both. The browser build puts this file ahead
// of every core source; the std overloads exist only while the library lacks them, and the
// functions themselves are checked against a full library's in the native unit tests.
// Behaviour follows the standard's: to_chars gives the shortest text that reads back to the
// same double, in fixed or scientific notation, whichever is shorter (fixed on a tie);
// from_chars takes no leading space or '+', and reads no hexadecimal without being asked.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace tivlo::web::compat {

using std::chars_format;
using std::errc;
using std::from_chars_result;
using std::to_chars_result;

inline to_chars_result toChars(char* first, char* last, double value) {
  char text[64];
  int n = 0;
  if (std::isnan(value)) {
    n = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    n = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
  } else if (value == 0) {
    n = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
  } else {
    // The fewest significant digits that read back exactly.
    char sci[40];
    for (int digits = 1; digits <= 17; ++digits) {
      std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
      if (std::strtod(sci, nullptr) == value) break;
    }
    // sci is [-]D[.DDD]e(+|-)XX: the digits and the exponent, then both notations.
    const bool negative = sci[0] == '-';
    const char* p = sci + (negative ? 1 : 0);
    std::string mantissa;
    for (; *p && *p != 'e'; ++p)
      if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
    std::string scientific = negative ? "-" : "";
    scientific += mantissa[0];
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;
    std::string fixed = negative ? "-" : "";
    const int point = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(mantissa.size());
    if (point <= 0) {
      fixed += "0." + std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    } else if (point >= count) {
      // A whole number: its exact digits are as short as the padded ones, and closer.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", value);
      fixed = whole;
    } else {
      fixed += mantissa.substr(0, static_cast<std::size_t>(point)) + "." +
               mantissa.substr(static_cast<std::size_t>(point));
    }
    const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
    n = std::snprintf(text, sizeof text, "%s", best.c_str());
  }
  if (n < 0 || last - first < n) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(n));
  return {first + n, errc{}};
}

inline from_chars_result fromChars(const char* first, const char* last, double& value,
                                   chars_format fmt = chars_format::general) {
  if (first == last || fmt == chars_format::hex) return {first, errc::invalid_argument};
  const char* p = first;
  if (*p == '-') ++p;
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                     *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  std::string text(first, last);
  // strtod would read "0x1p3" as hexadecimal; the general format reads the "0" alone.
  const std::size_t lead = text[0] == '-' ? 1 : 0;
  if (text.size() > lead + 1 && text[lead] == '0' &&
      (text[lead + 1] == 'x' || text[lead + 1] == 'X'))
    text.resize(lead + 1);
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const auto used = end - text.c_str();
  if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL || v == 0))
    return {first + used, errc::result_out_of_range};
  value = v;
  return {first + used, errc{}};
}

}  // namespace tivlo::web::compat

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
  return tivlo::web::compat::toChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return tivlo::web::compat::fromChars(first, last, value, fmt);
}
}  // namespace std
#endif
