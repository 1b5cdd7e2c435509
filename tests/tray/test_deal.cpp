// The deal over many seeds: vowel slots, caps per counter key, never K or W, and letre.ini
// holding exactly the counts of the last deal.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/game.h"
#include "sim/harness.h"
#include "state/names.h"
#include "tray/deal.h"
#include "tray/letter_box.h"
#include "tray/letters.h"

namespace tivlo {
namespace {

// A bare screen with the sixteen boxes.
void addTrayScreen(Game& g) {
  ScreenDef s{"traytest", 640, 1136, {}, {}};
  for (int slot = 1; slot <= 16; ++slot)
    s.entities.push_back({"casevid" + std::to_string(slot), 40.0 * slot, 600});
  g.addScreen(s);
}

// Reads the slots in order, so slot n stands at index n - 1 of the result. It also checks that
// each box still shows the image it was dealt.
std::string dealt(Harness& h) {
  std::string letters;
  for (int slot = 1; slot <= 16; ++slot) {
    LetterBox* box = boxOfSlot(h.game(), slot);
    EXPECT_NE(box, nullptr);
    EXPECT_EQ(box->image, box->dealtImage);
    letters += letterOfBoxImage(box->dealtImage);
  }
  return letters;
}

// letre.ini parsed by hand: key -> count.
std::map<std::string, int> savedCounts(const Harness& h) {
  std::map<std::string, int> counts;
  std::string text = h.readSaved(names::kLetterFile);
  std::size_t at = 0;
  bool inSection = false;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // A last line without a newline moves the position to the end of the text, which stops the
    // loop.
    at = end == std::string::npos ? text.size() : end + 1;
    // The carriage return has to go before the header is compared, or "[letre]" would not match in
    // a file with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '[') {
      // Any other header switches counting off again, so keys of other sections are not counted.
      inSection = line == "[letre]";
      continue;
    }
    auto eq = line.find('=');
    if (!inSection || eq == std::string::npos) continue;
    // Strips spaces and quotes from both ends, so a line such as A = "2" gives the key A and the
    // count 2.
    auto trim = [](std::string s) {
      while (!s.empty() && (s.back() == ' ' || s.back() == '"')) s.pop_back();
      while (!s.empty() && (s.front() == ' ' || s.front() == '"')) s.erase(0, 1);
      return s;
    };
    // A repeated key keeps its last count, and a value that does not start with a number makes
    // stoi throw and fails the test.
    counts[trim(line.substr(0, eq))] = std::stoi(trim(line.substr(eq + 1)));
  }
  return counts;
}

TEST(Deal, FollowsTheRulesOverManySeeds) {
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    Harness h(HarnessOptions{.seed = seed});
    addTrayScreen(h.game());
    h.enter("traytest");
    dealLetters(h.game());
    const std::string letters = dealt(h);
    ASSERT_EQ(letters.size(), 16u);
    std::map<char, int> perKey;
    std::map<char, int> perLetter;
    for (int slot = 1; slot <= 16; ++slot) {
      const char c = letters[static_cast<std::size_t>(slot - 1)];
      // Asserted rather than expected because the letter indexes the table on the next line: 'C'
      // reads entry 2.
      ASSERT_TRUE(c >= 'A' && c <= 'Z') << "seed " << seed;
      const LetterInfo& info = letterTable()[static_cast<std::size_t>(c - 'A')];
      EXPECT_TRUE(info.offered) << "seed " << seed << " dealt " << c;
      // Equality checks both ways: no consonant in a vowel slot and no vowel in another slot.
      EXPECT_EQ(info.vowel, isVowelSlot(slot)) << "seed " << seed << " slot " << slot;
      // Letters may share a counter key, so these totals can be higher than the count of any
      // single letter.
      ++perKey[info.counterKey];
      ++perLetter[c];
    }
    for (auto [c, n] : perLetter) EXPECT_LE(n, 2) << "seed " << seed << " letter " << c;
    // Looked up with count(): operator[] would add a zero count that no deal writes.
    EXPECT_LE(perLetter.count('H') ? perLetter.at('H') : 0, 1) << "seed " << seed;
    EXPECT_LE(perKey.count('x') ? perKey.at('x') : 0, 1)
        << "seed " << seed << ": Q, X, Y and Z together at most once";

    // letre.ini: exactly the counter keys dealt, with their counts, adding up to 16.
    std::map<std::string, int> expected;
    for (auto [k, n] : perKey) expected[std::string(1, k)] = n;
    EXPECT_EQ(savedCounts(h), expected) << "seed " << seed;
  }
}

TEST(Deal, AStaleLetterFileChangesNothing) {
  // Sets the counter of each offered letter to 2, the most one letter may reach in a deal. A deal
  // that started from these counts instead of from zero would find its letters used up and come
  // out different from the fresh one.
  std::string stale = "[letre]\n";
  for (const LetterInfo& l : letterTable())
    if (l.offered) stale += std::string(1, l.counterKey) + "=2\n";
  for (std::uint64_t seed : {3u, 17u, 99u}) {
    Harness fresh(HarnessOptions{.seed = seed});
    addTrayScreen(fresh.game());
    fresh.enter("traytest");
    dealLetters(fresh.game());

    Harness old(HarnessOptions{.seed = seed});
    // The file must be in place before the deal. The extra section is there to be skipped by
    // savedCounts, so only the letter counts are compared.
    old.writeSaved(names::kLetterFile, stale + "[other]\nkeep=1\n");
    addTrayScreen(old.game());
    old.enter("traytest");
    dealLetters(old.game());

    EXPECT_EQ(dealt(old), dealt(fresh)) << "seed " << seed;
    EXPECT_EQ(savedCounts(old), savedCounts(fresh));
  }
}

TEST(Deal, EveryDealIsFresh) {
  Harness h(HarnessOptions{.seed = 5});
  addTrayScreen(h.game());
  h.enter("traytest");
  dealLetters(h.game());
  const std::string first = dealt(h);
  // Empties one box between the deals. The second call to dealt compares each image with its dealt
  // one, so it fails if slot 3 is not filled again.
  boxOfSlot(h.game(), 3)->image = kEmptyBoxImage;
  dealLetters(h.game());
  const std::string second = dealt(h);
  // Both deals run on one harness with no new seed between them, so a deal that restarted from the
  // seed would repeat the first.
  EXPECT_NE(first, second);
  int total = 0;
  for (auto& [k, n] : savedCounts(h)) total += n;
  // Two deals have been saved by now: counts added to the old ones would give 32, replaced ones
  // give 16.
  EXPECT_EQ(total, 16);
}

}  // namespace
}  // namespace tivlo
