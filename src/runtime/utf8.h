// UTF-8 as the game reads it, one character at a time: the dictionary's spellings, the texts
// it draws, the fonts' coverage of them.
#pragma once

#include <cstddef>
#include <string_view>

namespace tivlo::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Char {
  char32_t code = kReplacement;  // kReplacement for a byte that starts no character
  std::size_t length = 1;        // the bytes it takes; 1 for such a byte
  bool valid = false;
};

// The character that starts at text[at] (at < text.size()). A byte that starts no well-formed
// character (a stray continuation byte, a lead byte without all its continuation bytes, an
// overlong form, a surrogate, a value past U+10FFFF) reads as one invalid byte.
constexpr Char decode(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t extra = 0;
  char32_t code = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07u, least = 0x10000;
  } else {
    return {};
  }
  if (text.size() - at <= extra) return {};
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[at + k]);
    if ((c & 0xC0) != 0x80) return {};
    code = (code << 6) | (c & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, extra + 1, true};
}

// The characters of a text, an invalid byte counting as one.
constexpr std::size_t count(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); at += decode(text, at).length) ++n;
  return n;
}

}  // namespace tivlo::utf8
