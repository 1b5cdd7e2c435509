#include "tray/spelling.h"

#include "runtime/utf8.h"
#include "state/names.h"
#include "state/rules.h"
#include "tray/dictionary.h"
#include "tray/fold.h"

namespace tivlo {

namespace {

// Combining accents (U+0300 to U+036F) and the two apostrophes, as UTF-8.
bool isCombining(std::string_view s, std::size_t i) {
  const auto a = static_cast<unsigned char>(s[i]);
  const auto b = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
  return (a == 0xCC && b >= 0x80) || (a == 0xCD && b >= 0x80 && b <= 0xAF);
}
bool isApostrophe(std::string_view s, std::size_t i) {
  return s[i] == '\'' || s.substr(i, 3) == "\xE2\x80\x99";
}

// A spelling that folds to its word may still carry what the folding drops without bound:
// any number of combining accents or apostrophes. A written French word has at most two
// accents on a letter and its apostrophes between two letters (aujourd'hui); anything else is
// refused, so that a damaged dictionary can never make a word's picture grow without limit.
bool writtenAsAWord(std::string_view part) {
  int marks = 0;             // combining accents on the letter before
  bool afterLetter = false;  // the last thing seen is a letter (or its accents)
  bool apostrophe = false;   // an apostrophe waits for the letter after it
  for (std::size_t i = 0; i < part.size();) {
    if (isCombining(part, i)) {
      if (!afterLetter || ++marks > 2) return false;
      i += 2;
    } else if (isApostrophe(part, i)) {
      if (!afterLetter || apostrophe) return false;
      apostrophe = true;
      afterLetter = false;
      i += part[i] == '\'' ? 1 : 3;
    } else {
      afterLetter = true;
      apostrophe = false;
      marks = 0;
      i += utf8::decode(part, i).length;
    }
  }
  return afterLetter;
}

}  // namespace

std::vector<std::string> spellingsOf(std::string_view word, std::string_view value) {
  std::vector<std::string> out;
  if (value == names::kDictMissing) return out;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t bar = value.find('|', start);
    if (bar == std::string_view::npos) bar = value.size();
    const std::string_view part = value.substr(start, bar - start);
    if (!part.empty() && foldWord(part) == word && writtenAsAWord(part)) out.emplace_back(part);
    start = bar + 1;
  }
  if (out.empty()) {
    std::string lower(word);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    out.push_back(std::move(lower));
  }
  return out;
}

std::vector<std::string> spellings(KeyValueFiles& files, std::string_view fileName,
                                   std::string_view word) {
  if (word.size() < kShortestWord) return {};
  return spellingsOf(word, lookUpEntry(files, fileName, word));
}

std::string capitalSpelling(std::string_view spelling) {
  std::string out;
  out.reserve(spelling.size());
  for (std::size_t i = 0; i < spelling.size(); ++i) {
    const auto c = static_cast<unsigned char>(spelling[i]);
    const auto next = i + 1 < spelling.size() ? static_cast<unsigned char>(spelling[i + 1]) : 0u;
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
      // à..þ (U+00E0-U+00FE) but ÷: their capitals are 0x20 lower, in the same lead byte.
      out += static_cast<char>(c);
      out += static_cast<char>(next - 0x20);
      ++i;
    } else if (c == 0xC3 && next == 0xBF) {  // ÿ -> Ÿ (U+0178)
      out += "\xC5\xB8";
      ++i;
    } else if (c == 0xC5 && next == 0x93) {  // œ -> Œ (U+0152)
      out += "\xC5\x92";
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace tivlo
