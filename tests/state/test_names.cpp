// How bonus counts are stored, and the chapter titles.
#include <gtest/gtest.h>

#include <climits>

#include "runtime/base64.h"
#include "state/names.h"

namespace tivlo {
namespace {

TEST(Counts, StoredAsBase64OfTheirDecimalText) {
  struct Case {
    long long count;
    const char* stored;
  } cases[] = {{0, "MA=="}, {2, "Mg=="}, {6, "Ng=="}, {10, "MTA="}, {123, "MTIz"}};
  for (auto c : cases) {
    EXPECT_EQ(names::encodeCount(c.count), c.stored) << c.count;
    EXPECT_EQ(names::decodeCount(c.stored), c.count) << c.stored;
  }
}

TEST(Counts, TextThatIsNotAWholeNumberReadsAsZero) {
  const std::string notCounts[] = {
      "",                    // nothing stored
      "Mg",                  // Base64 without its padding
      "!!!!",                // not Base64
      base64Encode("-2"),    // a sign
      base64Encode("2.5"),   // a fraction
      base64Encode(" 2"),    // a space
      base64Encode("deux"),  // words
      base64Encode(std::string("2\0", 2)),
  };
  for (const auto& s : notCounts) EXPECT_EQ(names::decodeCount(s), 0) << s;
}

TEST(Counts, ACountTooLargeIsHeldToTheBoundNotOverflowed) {
  // A foreign bonus.ini at the largest int (or beyond) must leave room for the next raise.
  struct Case {
    const char* digits;
    int count;
  } cases[] = {
      {"99999999999999999999", names::kCountMax},  // 20 digits
      {"99999999999999999999999999", names::kCountMax},
      {"2147483647", names::kCountMax},
      {"2147483648", names::kCountMax},
      {"1000001", names::kCountMax},
      {"1000000", 1'000'000},
      {"999999", 999'999},
      {"007", 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(names::decodeCount(base64Encode(c.digits)), c.count) << c.digits;
  // Held to the bound, yet still read whole: digits followed by a letter are no count.
  EXPECT_EQ(names::decodeCount(base64Encode("99999999999x")), 0);
}

TEST(Counts, ARaiseStopsAtTheBound) {
  struct Case {
    int before, after;
  } cases[] = {{0, 1},
               {5, 6},
               {names::kCountMax - 1, names::kCountMax},
               {names::kCountMax, names::kCountMax},
               {INT_MAX, names::kCountMax}};
  for (const Case& c : cases) EXPECT_EQ(names::raisedCount(c.before), c.after) << c.before;
}

TEST(ChapterTitles, TwoDigitsForEveryChapter) {
  EXPECT_EQ(names::chapterTitle(1), "Chapitre 01");
  EXPECT_EQ(names::chapterTitle(9), "Chapitre 09");
  EXPECT_EQ(names::chapterTitle(10), "Chapitre 10");
  EXPECT_EQ(names::chapterTitle(0), "");
  EXPECT_EQ(names::chapterTitle(11), "");
}

}  // namespace
}  // namespace tivlo
