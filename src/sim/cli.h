// Numbers on the command lines of the game's tools (CLI11): a whole number or a decimal must be
// all of the word, in range, or the tool refuses it with a message that names the option.
// CLI11's own conversion reads "-3" as a huge unsigned number; these never guess.
#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "runtime/whole_number.h"

namespace tivlo::cli {

template <class T>
bool parseWhole(const std::string& text, T& out, T lo, T hi) {
  const std::optional<T> v = tivlo::parseWhole<T>(text, lo, hi);
  if (v) out = *v;
  return v.has_value();
}

// An option whose value is a whole number from lo to hi.
template <class T>
CLI::Option* wholeOption(CLI::App& app, const std::string& name, T& out, T lo, T hi,
                         const std::string& help) {
  const std::string what =
      name + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  return app
      .add_option_function<std::string>(
          name,
          [&out, lo, hi, what](const std::string& text) {
            if (!parseWhole(text, out, lo, hi)) throw CLI::ValidationError(what + ", not " + text);
          },
          help)
      ->type_name("N");
}

// A decimal number (no exponent, no hex, no "nan"), from lo to hi.
inline bool parseDecimal(const std::string& text, double& out, double lo, double hi) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return false;
  double v = 0;
  const char* b = text.data() + (text[0] == '+' ? 1 : 0);
  auto [p, ec] = std::from_chars(b, text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v) || v < lo || v > hi)
    return false;
  out = v;
  return true;
}

// Parses argv; on a bad command line prints "TOOL: what is wrong" and returns 2, on --help
// prints the help and returns 0; returns -1 when the tool goes on.
inline int parse(CLI::App& app, int argc, char** argv, const char* tool) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\n(%s --help for the options)\n", tool, e.what(), tool);
    return 2;
  }
  return -1;
}

}  // namespace tivlo::cli
