// Reading characters and whole numbers out of text: well formed, or refused as a whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/utf8.h"
#include "runtime/whole_number.h"

namespace tivlo {
namespace {

// Runs two readers over tables of inputs: the UTF-8 decoder, given bytes and an offset, and the
// whole-number parser, given a text and at times a range. Each row pairs an input with its
// expected result, and a loop calls the reader once per row. A refusal comes back as a result to
// compare: the replacement code with length 1, or an empty optional.
TEST(Utf8, DecodesWellFormedCharactersAndRefusesEverythingElseOneByteAtATime) {
  struct Case {
    const char* what;
    std::string_view text;
    char32_t code;  // of the character at 0; kReplacement when refused
    std::size_t length;
  };
  const Case cases[] = {
      {"ASCII", "A", U'A', 1},
      {"two bytes", "\xC3\xA9", U'é', 2},
      {"three bytes", "\xE2\x80\x99", U'\u2019', 3},
      {"four bytes", "\xF0\x9F\x94\xA5", U'\U0001F525', 4},
      {"the last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"a lone continuation byte",
       "\x80"
       "A",
       utf8::kReplacement, 1},
      {"a cut sequence", "\xE2\x80", utf8::kReplacement, 1},
      {"a lead byte before a letter",
       "\xC3"
       "A",
       utf8::kReplacement, 1},
      {"an overlong 'A'", "\xC1\x81", utf8::kReplacement, 1},
      {"an overlong slash in three bytes", "\xE0\x80\xAF", utf8::kReplacement, 1},
      {"a surrogate", "\xED\xA0\x80", utf8::kReplacement, 1},
      {"past U+10FFFF", "\xF4\x90\x80\x80", utf8::kReplacement, 1},
      {"a five-byte lead", "\xF8\x88\x80\x80\x80", utf8::kReplacement, 1},
  };
  for (const Case& c : cases) {
    const utf8::Char got = utf8::decode(c.text, 0);
    EXPECT_EQ(got.code, c.code) << c.what;
    EXPECT_EQ(got.length, c.length) << c.what;
    // Validity is derived from the expected code, so a row whose text properly encodes
    // kReplacement itself would not fit this table.
    EXPECT_EQ(got.valid, c.code != utf8::kReplacement) << c.what;
  }
  // Read from the middle of a text, up to its end.
  EXPECT_EQ(utf8::decode("a\xC3\xA9", 1).code, U'é');
  // Offset 2 is \xA9, the second byte of the character that starts at 1, and a continuation byte
  // alone is refused.
  EXPECT_FALSE(utf8::decode("a\xC3\xA9", 2).valid);
}

TEST(WholeNumbers, AreAllOfTheTextAndFitTheirType) {
  struct Case {
    std::string_view text;
    std::optional<int> value;
  };
  // The limits of a 32-bit int are tried from both sides: 2147483647 passes, while 2147483648 and
  // -2147483649 lie one step too far and must be refused, not wrapped or clamped.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"-0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"12x", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseWhole<int>(c.text), c.value) << '"' << c.text << '"';
  // An unsigned type takes no sign; a range refuses what lies outside it, ends included.
  EXPECT_EQ(parseWhole<std::uint64_t>("-1"), std::nullopt);
  EXPECT_EQ(parseWhole<std::uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(parseWhole<int>("16", 0, 16), 16);
  EXPECT_EQ(parseWhole<int>("17", 0, 16), std::nullopt);
  EXPECT_EQ(parseWhole<int>("-1", 0, 16), std::nullopt);
}

}  // namespace
}  // namespace tivlo
