#include "tray/fold.h"

#include "runtime/utf8.h"
#include "state/rules.h"

namespace tivlo {

namespace {

constexpr std::size_t kMinLetters = kShortestWord;
constexpr std::size_t kMaxLetters = kLongestWord;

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

std::string foldWord(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const utf8::Char ch = utf8::decode(text, i);
    if (!ch.valid) return {};
    i += ch.length;
    const char32_t c = ch.code;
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
