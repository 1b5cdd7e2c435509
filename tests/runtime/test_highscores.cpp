// The high-score table: order, the cap of ten, persistence with any names, damaged stores,
// and the rows it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/highscores.h"
#include "storage_helpers.h"

namespace tivlo {
namespace {

using testing::listDir;
using testing::readRaw;
using testing::TempDir;
using testing::writeRaw;

using Table = std::vector<std::pair<std::string, std::int64_t>>;

// Copies the entries out in table order, so one EXPECT_EQ checks names, scores and order together.
// The copy also lets a caller pass a table that lives only for that expression.
Table tableOf(const HighScores& h) {
  Table t;
  for (const auto& e : h.entries()) t.emplace_back(e.name, e.score);
  return t;
}

// Each case feeds its scores through add in the listed order, then compares the live table and one
// reloaded from the same folder.
TEST(HighScores, KeepsTheTenBestHighestFirstAndOlderFirstOnTies) {
  struct Case {
    const char* what;
    Table added;
    Table expected;
  };
  // Ties show the order rule: a 5, b 7, c 5, d 7, e 5 becomes b, d, a, c, e, since equal scores
  // stay in the order they were added. In the full-table case, top at 100 pushes out the last 5
  // and leaves the nine 9s below it. The large scores are the two ends of the 64-bit range, where
  // comparing by subtraction would overflow.
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"rising", {{"a", 1}, {"b", 2}, {"c", 3}}, {{"c", 3}, {"b", 2}, {"a", 1}}},
      {"ties keep the older first",
       {{"a", 5}, {"b", 7}, {"c", 5}, {"d", 7}, {"e", 5}},
       {{"b", 7}, {"d", 7}, {"a", 5}, {"c", 5}, {"e", 5}}},
      {"zero and negative", {{"z", 0}, {"n", -4}, {"p", 3}}, {{"p", 3}, {"z", 0}, {"n", -4}}},
      {"twelve entries keep ten",
       {{"s1", 1},
        {"s2", 2},
        {"s3", 3},
        {"s4", 4},
        {"s5", 5},
        {"s6", 6},
        {"s7", 7},
        {"s8", 8},
        {"s9", 9},
        {"s10", 10},
        {"s11", 11},
        {"s12", 12}},
       {{"s12", 12},
        {"s11", 11},
        {"s10", 10},
        {"s9", 9},
        {"s8", 8},
        {"s7", 7},
        {"s6", 6},
        {"s5", 5},
        {"s4", 4},
        {"s3", 3}}},
      {"a full table ignores a score equal to its last",
       {{"a", 9},
        {"b", 9},
        {"c", 9},
        {"d", 9},
        {"e", 9},
        {"f", 9},
        {"g", 9},
        {"h", 9},
        {"i", 9},
        {"j", 5},
        {"late", 5},
        {"low", 1},
        {"top", 100}},
       {{"top", 100},
        {"a", 9},
        {"b", 9},
        {"c", 9},
        {"d", 9},
        {"e", 9},
        {"f", 9},
        {"g", 9},
        {"h", 9},
        {"i", 9}}},
      {"large scores",
       {{"big", INT64_MAX}, {"small", INT64_MIN}},
       {{"big", INT64_MAX}, {"small", INT64_MIN}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, or the scores of the case before would be loaded too.
    TempDir save;
    auto scores = makeDiskHighScores(save.path());
    for (const auto& [name, score] : c.added) scores->add(name, score);
    // The first table is still alive when the second one opens the folder below, so add itself
    // must have written the store, not the destructor.
    EXPECT_EQ(tableOf(*scores), c.expected);
    // The same table after a restart.
    EXPECT_EQ(tableOf(*makeDiskHighScores(save.path())), c.expected);
  }
}

TEST(HighScores, NamesOfAnyCharactersSurviveARestart) {
  TempDir save;
  // Scores fall from 40 to 31, so the sorted table equals this list, and ten entries just fit
  // under the cap. The name holding a NUL needs its explicit length, or it would end at "n".
  const Table names = {{"Tivlo", 40},
                       {"a=b", 39},
                       {"line\nbreak\r\n", 38},
                       {"[scores]", 37},
                       {"; comment", 36},
                       {"  spaced  ", 35},
                       {"", 34},
                       {"Zoé \xe2\x82\xac", 33},
                       {std::string("n\0l", 3), 32},
                       {"\"quoted\"", 31}};
  {
    // The inner block destroys this table before the store is read again.
    auto scores = makeDiskHighScores(save.path());
    for (const auto& [name, score] : names) scores->add(name, score);
  }
  EXPECT_EQ(tableOf(*makeDiskHighScores(save.path())), names);
  EXPECT_EQ(listDir(save.path()), std::vector<std::string>{kHighScoreFile});
  // The newlines of the names did not forge keys in the file.
  const std::string raw = readRaw(save / kHighScoreFile);
  // One header line plus a name line and a score line for ten entries makes 21. Stored raw,
  // "line\nbreak\r\n" alone would add two more.
  EXPECT_EQ(std::count(raw.begin(), raw.end(), '\n'), 1 + 2 * 10);
}

// An entry needs both a readable name and a whole-number score; one that lacks either is dropped
// and the others are kept.
TEST(HighScores, ADamagedStoreReadsAsWhatCanBeSaved) {
  struct Case {
    const char* what;
    std::string bytes;
    Table expected;
  };
  // The names are Base64 for "Tivlo" and "A". The text is 56 bytes long: cutting 6 leaves "scor"
  // as the last line, so A loses its score, and keeping only 18 stops at "name1=VGl".
  const std::string two = "[scores]\nname1=VGl2bG8=\nscore1=120\nname2=QQ==\nscore2=80\n";
  // Ranks in the file do not decide the order: scores 1, 9, 1 load as B, A, C, with the tie in
  // rank order. A missing rank 2 does not stop rank 3 from loading.
  const std::vector<Case> cases = {
      {"empty file", "", {}},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xff", 18), {}},
      {"well formed", two, {{"Tivlo", 120}, {"A", 80}}},
      {"cut in the middle", two.substr(0, two.size() - 6), {{"Tivlo", 120}}},
      {"cut inside the first name", two.substr(0, 18), {}},
      {"a name that is not Base64",
       "[scores]\nname1=@@@\nscore1=5\nname2=QQ==\nscore2=4\n",
       {{"A", 4}}},
      {"a score that is not a number",
       "[scores]\nname1=QQ==\nscore1=lots\nname2=Qg==\nscore2=3\n",
       {{"B", 3}}},
      {"a score with a fraction", "[scores]\nname1=QQ==\nscore1=2.5\n", {}},
      {"ranks out of order",
       "[scores]\nname1=QQ==\nscore1=1\nname2=Qg==\nscore2=9\nname3=Qw==\nscore3=1\n",
       {{"B", 9}, {"A", 1}, {"C", 1}}},
      {"a gap in the ranks",
       "[scores]\nname1=QQ==\nscore1=7\nname3=Qw==\nscore3=6\n",
       {{"A", 7}, {"C", 6}}},
      {"missing section", "[other]\nname1=QQ==\nscore1=7\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir save;
    // The bytes must be in place before the table is made, so that it starts from the damaged
    // store.
    writeRaw(save / kHighScoreFile, c.bytes);
    auto scores = makeDiskHighScores(save.path());
    EXPECT_EQ(tableOf(*scores), c.expected);
    // The next entry rewrites the store cleanly.
    scores->add("new", 50);
    // Builds the expected table by putting the new entry before the first score under 50: last
    // after 120 and 80, first before 9. No case holds a 50, so ties play no part.
    Table after = c.expected;
    auto at = std::find_if(after.begin(), after.end(), [](const auto& e) { return e.second < 50; });
    after.insert(at, {"new", 50});
    EXPECT_EQ(tableOf(*makeDiskHighScores(save.path())), after);
  }
}

TEST(HighScores, DrawsRowsOfRankNameAndRightAlignedScoreEvenlySpaced) {
  TempDir save;
  auto scores = makeDiskHighScores(save.path());
  scores->add("Tivlo", 120);
  scores->add("Ana", 300);
  // A name may appear twice: the second Tivlo gets its own row and does not replace the first.
  scores->add("Tivlo", 45);
  DrawList list;
  const Color ink{10, 20, 30, 255};
  // The height is shared among ten rows even with three entries: (700 - 200) / 10 = 50, so the
  // first row's middle is 200 + 25 = 225. Scores end at the right edge, 500.
  scores->drawInto(list, 100, 200, 500, 700, "fnt_score", ink);

  // Holds only what differs between texts; font, color and vertical alignment are checked as
  // constants in the loop.
  struct Row {
    std::string text;
    double x, y;
    Align align;
  };
  // Ten rows of 50 units each; a row's texts sit on its middle.
  const std::vector<Row> expected = {
      {"1. Ana", 100, 225, Align::Left},   {"300", 500, 225, Align::Right},
      {"2. Tivlo", 100, 275, Align::Left}, {"120", 500, 275, Align::Right},
      {"3. Tivlo", 100, 325, Align::Left}, {"45", 500, 325, Align::Right}};
  // Must be an ASSERT: the loop indexes list.items by the expected size and would read past the
  // end of a shorter list.
  ASSERT_EQ(list.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const DrawItem& item = list.items[i];
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(item.type, DrawItem::Type::Text);
    EXPECT_EQ(item.text, expected[i].text);
    EXPECT_DOUBLE_EQ(item.x, expected[i].x);
    EXPECT_DOUBLE_EQ(item.y, expected[i].y);
    EXPECT_EQ(item.align, expected[i].align);
    EXPECT_EQ(item.valign, VAlign::Middle);
    EXPECT_EQ(item.font, "fnt_score");
    EXPECT_EQ(item.color, ink);
  }

  DrawList none;
  // An empty table draws nothing, not even rank numbers. The unnamed TempDir lasts until the end
  // of this statement, so the folder is still there during drawInto.
  makeDiskHighScores(TempDir().path())->drawInto(none, 0, 0, 10, 10, "f", ink);
  EXPECT_TRUE(none.items.empty());
}

}  // namespace
}  // namespace tivlo
