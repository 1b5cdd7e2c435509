#include "tray/fold.h"

#include <cstdint>
#include <optional>

#include "state/rules.h"

namespace tivlo {

namespace {

constexpr std::size_t kMinLetters = kShortestWord;
constexpr std::size_t kMaxLetters = kLongestWord;

// Decodes one code point at text[i], advancing i; nullopt on a malformed, overlong or
// surrogate sequence.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t extra = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1Fu;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0Fu;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07u;
    least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() - i <= extra) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return cp;
}

// The letters of an accented Latin letter or ligature, lower or upper case; nullptr when the
// code point is none of them.
const char* foldAccented(char32_t cp) {
  // U+00C0 to U+00DE; the lower-case half U+00E0 to U+00FE lines up with it.
  static constexpr const char* kLatin1[31] = {
      "A",     "A", "A", "A", "A", "A", "AE",    "C",      // À Á Â Ã Ä Å Æ Ç
      "E",     "E", "E", "E", "I", "I", "I",     "I",      // È É Ê Ë Ì Í Î Ï
      nullptr, "N", "O", "O", "O", "O", "O",     nullptr,  // Ð Ñ Ò Ó Ô Õ Ö ×
      nullptr, "U", "U", "U", "U", "Y", nullptr,           // Ø Ù Ú Û Ü Ý Þ
  };
  if (cp >= 0xC0 && cp <= 0xDE) return kLatin1[cp - 0xC0];
  if (cp >= 0xE0 && cp <= 0xFE) return kLatin1[cp - 0xE0];  // ÷ sits where × does: none
  switch (cp) {
    case 0xFF:   // ÿ
    case 0x178:  // Ÿ
      return "Y";
    case 0x152:  // Œ
    case 0x153:  // œ
      return "OE";
    default:
      return nullptr;
  }
}

}  // namespace

bool isGameWord(std::string_view word) {
  if (word.size() < kMinLetters || word.size() > kMaxLetters) return false;
  for (char c : word) {
    if (c < 'A' || c > 'Z' || c == 'K' || c == 'W') return false;
  }
  return true;
}

std::string foldWord(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto cp = nextCodePoint(utf8, i);
    if (!cp) return {};
    const char32_t c = *cp;
    if (c >= U'a' && c <= U'z') {
      out += static_cast<char>(c - U'a' + U'A');
    } else if (c >= U'A' && c <= U'Z') {
      out += static_cast<char>(c);
    } else if (c == U'\'' || c == U'\u2019' || (c >= 0x300 && c <= 0x36F)) {
      continue;  // apostrophes (aujourd'hui, presqu’île); a combining accent after its letter
    } else if (const char* letters = foldAccented(c)) {
      out += letters;
    } else {
      return {};
    }
    if (out.size() > kMaxLetters) return {};
  }
  return isGameWord(out) ? out : std::string{};
}

}  // namespace tivlo
