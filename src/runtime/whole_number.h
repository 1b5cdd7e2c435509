// Whole numbers written as text: in the save files, the scripts, the command lines.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace tivlo {

// The number that is the whole of text: decimal digits, after a '-' for a signed type; nothing
// else (no '+', no space, no fraction). nullopt for anything else, and for a number the type
// cannot hold.
template <class T>
std::optional<T> parseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The same, and only from lo to hi.
template <class T>
std::optional<T> parseWhole(std::string_view text, T lo, T hi) {
  const std::optional<T> value = parseWhole<T>(text);
  if (!value || *value < lo || *value > hi) return std::nullopt;
  return value;
}

}  // namespace tivlo
