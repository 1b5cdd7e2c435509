// What a drawn text may hold: a bounded size, and at most two combining marks on a character,
// whatever the text was made from; the game's own texts pass unchanged.
#include <gtest/gtest.h>

#include <string>

#include "runtime/draw.h"

namespace tivlo {
namespace {

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

TEST(DrawnText, IsBoundedInSizeAndInMarks) {
  const std::string acute = "\xCC\x81", grave = "\xCC\x80";
  struct Case {
    const char* what;
    std::string text, drawn;
  } cases[] = {
      {"plain", "Score : 120", "Score : 120"},
      {"accents and ligatures", "TÉLÉCHARGER CŒUR AUJOURD\xE2\x80\x99HUI",
       "TÉLÉCHARGER CŒUR AUJOURD\xE2\x80\x99HUI"},
      {"two marks on a letter", "E" + acute + grave + "TE", "E" + acute + grave + "TE"},
      {"a third dropped", "E" + acute + grave + acute + "TE" + acute,
       "E" + acute + grave + "TE" + acute},
      {"10,000 marks", "C" + repeat(acute, 10000) + "HAT", "C" + acute + acute + "HAT"},
      {"other blocks of marks", "A\xE2\x83\x90\xE2\x83\x90\xE2\x83\x90\xEF\xB8\xA0",
       "A\xE2\x83\x90\xE2\x83\x90"},
      {"a long line", std::string(kMaxTextBytes + 10, 'A'), std::string(kMaxTextBytes, 'A')},
      {"cut at a character's start", repeat("É", kMaxTextBytes / 2) + "É",
       repeat("É", kMaxTextBytes / 2)},
      {"cut before a multibyte character", "A" + repeat("É", kMaxTextBytes / 2),
       "A" + repeat("É", kMaxTextBytes / 2 - 1)},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.text(c.text, "fontacc", 0, 0);
    EXPECT_EQ(list.items.back().text, c.drawn) << c.what;
    EXPECT_LE(list.items.back().text.size(), kMaxTextBytes) << c.what;
  }
}

}  // namespace
}  // namespace tivlo
