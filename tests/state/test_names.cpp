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
      "",                        // nothing stored
      "Mg",                      // Base64 without its padding
      "!!!!",                    // not Base64
      base64Encode("-2"),        // a sign
      base64Encode("2.5"),       // a fraction
      base64Encode(" 2"),        // a space
      base64Encode("deux"),      // words
      base64Encode(std::string("2\0", 2)),
  };
  for (const auto& s : notCounts) EXPECT_EQ(names::decodeCount(s), 0) << s;
}

TEST(Counts, ACountTooLargeIsClampedNotOverflowed) {
  EXPECT_EQ(names::decodeCount(base64Encode("99999999999999999999999999")), INT_MAX);
  EXPECT_EQ(names::decodeCount(base64Encode("2147483647")), INT_MAX);
  EXPECT_EQ(names::decodeCount(base64Encode("2147483646")), INT_MAX - 1);
  EXPECT_EQ(names::decodeCount(base64Encode("007")), 7);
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
