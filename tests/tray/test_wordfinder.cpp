// The word finder: the longest words a set of letters can spell, checked on small lists and
// against a brute-force search on random deals, over the fixture and the real dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "state/names.h"
#include "tray/word_check.h"
#include "tray/wordfinder.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

const Words kSmallList = {
    "CHAT", "CHATS", "CHAS", "TAS", "RAT", "RATS", "ART", "ARTS", "STAR", "SAC", "ACTE", "ASTRE",
    "TASSE", "ESSE", "ESSES", "SES", "EST", "SET", "TES", "CHATTE", "ETE",
    // left out: duplicates, other forms, letters never dealt, lengths outside 3 to 16
    "CHAT", "chat", "Rat", "KAYAK", "WAGON", "ET", "A", "", "IRRESPONSABILITES", "ETE ", "E-T"};

struct BestCase {
  const char* letters;
  std::size_t n;
  Words expected;
};
void PrintTo(const BestCase& c, std::ostream* os) { *os << '"' << c.letters << "\" n=" << c.n; }

class WordFinderBest : public ::testing::TestWithParam<BestCase> {};

TEST_P(WordFinderBest, LongestFirstThenAlphabetical) {
  static const WordFinder finder(kSmallList);
  const auto& c = GetParam();
  EXPECT_EQ(finder.best(c.letters, c.n), c.expected) << "letters: " << c.letters;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordFinderBest,
    ::testing::Values(
        BestCase{"CHATS", 10, {"CHATS", "CHAS", "CHAT", "SAC", "TAS"}},
        BestCase{"STAHC", 10, {"CHATS", "CHAS", "CHAT", "SAC", "TAS"}},  // order of letters
        BestCase{"CHATS", 3, {"CHATS", "CHAS", "CHAT"}},                 // ties: alphabetical
        BestCase{"CHATS", 1, {"CHATS"}}, BestCase{"CHATS", 0, {}},
        BestCase{"CHAT", 10, {"CHAT"}},                      // CHATS needs an S
        BestCase{"CHATTE", 2, {"CHATTE", "ACTE"}},           // two T given, two used
        BestCase{"CHATE", 10, {"ACTE", "CHAT"}},             // one T: no CHATTE
        BestCase{"TASE", 10, {"EST", "SET", "TAS", "TES"}},  // one S: no TASSE
        BestCase{"TASSE", 1, {"TASSE"}},
        // A letter three times: masks alone would let ESSES through on two S.
        BestCase{"ESSE", 10, {"ESSE", "SES"}}, BestCase{"ESSEA", 10, {"ESSE", "SES"}},
        BestCase{"ESSES", 10, {"ESSES", "ESSE", "SES"}},
        BestCase{"SSSSSEEE", 10, {"ESSES", "ESSE", "SES"}},
        // Other signs in the letters are ignored; lower case is no letter of the game.
        BestCase{"C-H A.T", 10, {"CHAT"}}, BestCase{"chat", 10, {}}, BestCase{"", 10, {}},
        BestCase{"AB", 10, {}}, BestCase{"KYAKA", 10, {}}, BestCase{"ET", 10, {}}));

TEST(WordFinder, KeepsOnlyGameWordsOnce) {
  const WordFinder finder(kSmallList);
  EXPECT_EQ(finder.size(), 21u);
  EXPECT_EQ(finder.countOfLength(3), 9u);
  EXPECT_EQ(finder.countOfLength(4), 7u);
  EXPECT_EQ(finder.countOfLength(5), 4u);
  EXPECT_EQ(finder.countOfLength(16), 0u);
  EXPECT_EQ(finder.countOfLength(17), 0u);
  for (const char* w : {"CHAT", "ETE", "ESSES", "CHATTE"}) EXPECT_TRUE(finder.contains(w)) << w;
  for (const char* w : {"chat", "KAYAK", "ET", "CHATON", "", "ZZZ", "IRRESPONSABILITES"}) {
    EXPECT_FALSE(finder.contains(w)) << w;
  }
  EXPECT_EQ(WordFinder().best("CHATS", 10), Words{});
}

// Sixteen letters dealt as the game deals them: a vowel in slots 2, 4, 7, 9, 10, 12, 14 and
// 16, a consonant elsewhere, never K or W, no letter three times, at most one H, at most one
// of Q, X, Y and Z.
std::string randomDeal(std::mt19937& rng) {
  static constexpr std::array<int, 8> kVowelSlots = {2, 4, 7, 9, 10, 12, 14, 16};
  const std::string vowels = "AEIOU";
  const std::string consonants = "BCDFGHJLMNPQRSTVXYZ";
  std::array<int, 26> count{};
  int rare = 0;  // Q, X, Y, Z together
  std::string deal;
  for (int slot = 1; slot <= 16; ++slot) {
    const bool vowelSlot =
        std::find(kVowelSlots.begin(), kVowelSlots.end(), slot) != kVowelSlots.end();
    std::string open;
    for (char c : vowelSlot ? vowels : consonants) {
      const bool isRare = c == 'Q' || c == 'X' || c == 'Y' || c == 'Z';
      const int cap = (c == 'H' || isRare) ? 1 : 2;
      if (count[static_cast<std::size_t>(c - 'A')] < cap && !(isRare && rare > 0)) open += c;
    }
    std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
    const char c = open[pick(rng)];
    ++count[static_cast<std::size_t>(c - 'A')];
    if (c == 'Q' || c == 'X' || c == 'Y' || c == 'Z') ++rare;
    deal += c;
  }
  return deal;
}

// Every word the letters can spell, longest first then alphabetical: the slow, obvious way.
Words bruteForceBest(const Words& dictionary, const std::string& letters, std::size_t n) {
  std::array<int, 26> have{};
  for (char c : letters) ++have[static_cast<std::size_t>(c - 'A')];
  Words found;
  for (const auto& w : dictionary) {
    std::array<int, 26> need{};
    bool ok = true;
    for (char c : w)
      ok = ok &&
           ++need[static_cast<std::size_t>(c - 'A')] <= have[static_cast<std::size_t>(c - 'A')];
    if (ok) found.push_back(w);
  }
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  if (found.size() > n) found.resize(n);
  return found;
}

// The words of a dictionary file read key by key, with no help from the finder.
Words wordsOfFile(KeyValueFiles& files) {
  Words words;
  files.open(names::kDictFile, Place::Data);
  for (const auto& key : files.keys(names::kDictSection)) {
    if (files.readText(names::kDictSection, key, "false") != "false") {
      words.push_back(key.substr(3));
    }
  }
  files.close();
  return words;
}

struct DictionaryCase {
  const char* name;
  fs::path (*dir)();
  int deals;
};
void PrintTo(const DictionaryCase& c, std::ostream* os) { *os << c.name; }

class WordFinderOnDeals : public ::testing::TestWithParam<DictionaryCase> {};

TEST_P(WordFinderOnDeals, MatchesBruteForce) {
  const auto& c = GetParam();
  auto files = makeDiskKeyValueFiles(fs::path{}, c.dir());
  const Words dictionary = wordsOfFile(*files);
  ASSERT_FALSE(dictionary.empty());
  const auto finder = WordFinder::fromDictionary(*files, names::kDictFile);

  std::mt19937 rng(20240611);
  std::size_t wordsFound = 0;
  for (int d = 0; d < c.deals; ++d) {
    const std::string deal = randomDeal(rng);
    ASSERT_EQ(deal.size(), 16u);
    const Words all = bruteForceBest(dictionary, deal, dictionary.size());
    wordsFound += all.size();
    for (std::size_t n : {std::size_t{1}, std::size_t{10}, all.size(), all.size() + 1}) {
      const Words expected(all.begin(), all.begin() + static_cast<long>(std::min(n, all.size())));
      EXPECT_EQ(finder.best(deal, n), expected) << "deal " << deal << ", n " << n;
    }
    // The lookup path of the game gives the same answer; one deal is enough for it.
    if (d == 0) {
      const Words expected(all.begin(),
                           all.begin() + static_cast<long>(std::min<std::size_t>(10, all.size())));
      EXPECT_EQ(bestWords(*files, names::kDictFile, deal, 10), expected) << "deal " << deal;
      if (!all.empty()) {
        EXPECT_TRUE(lookUpWord(*files, all.front())) << all.front();
      }
    }
  }
  // The deals did spell words: the comparison was not between two empty lists.
  EXPECT_GT(wordsFound, static_cast<std::size_t>(c.deals));
}

INSTANTIATE_TEST_SUITE_P(Dictionaries, WordFinderOnDeals,
                         ::testing::Values(DictionaryCase{"Fixture", &testDataDir, 300},
                                           DictionaryCase{"Real", &sourceAssetsDir, 12},
                                           DictionaryCase{"Compiled", &builtAssetsDir, 12}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WordFinderFromFiles, AKeyHoldingFalseIsNeverOffered) {
  auto files = makeDiskKeyValueFiles(fs::path{}, testDataDir());
  // The fixture holds 123FAUX=false and 123VRAI=0.
  const auto finder = WordFinder::fromDictionary(*files, names::kDictFile);
  EXPECT_EQ(finder.best("FAUXVRAI", 10), Words{"VRAI"});
  EXPECT_EQ(bestWords(*files, names::kDictFile, "FAUXVRAI", 10), Words{"VRAI"});
  EXPECT_EQ(bestWords(*files, names::kDictFile, "FAUXVRAI", 0), Words{});
}

// The finder over the compiled image, which builds nothing, gives the answers of the finder
// built from the text's word lists, deal after deal.
TEST(WordFinderCompiled, AnswersAsTheFinderBuiltFromTheText) {
  auto compiled = makeDiskKeyValueFiles(fs::path{}, builtAssetsDir());
  compiled->open(names::kDictFile, Place::Data);
  ASSERT_TRUE(compiled->image()) << "the build's data folder has no dicto.img";
  compiled->close();
  auto text = makeDiskKeyValueFiles(fs::path{}, sourceAssetsDir());
  const auto fromImage = WordFinder::fromDictionary(*compiled, names::kDictFile);
  const auto fromLists = WordFinder(wordsOfFile(*text));
  std::mt19937 rng(24);
  for (int d = 0; d < 1500; ++d) {
    const std::string deal = randomDeal(rng);
    for (std::size_t n : {std::size_t{1}, std::size_t{3}, std::size_t{40}})
      ASSERT_EQ(fromImage.best(deal, n), fromLists.best(deal, n)) << "deal " << deal << ", n " << n;
  }
  for (const char* letters : {"", "AB", "KAYAKWAGON", "ZZZZZZZZZZZZZZZZ", "eaustr", "E-T SA"})
    EXPECT_EQ(fromImage.best(letters, 5), fromLists.best(letters, 5)) << letters;
  for (std::size_t len = 0; len <= 18; ++len)
    EXPECT_EQ(fromImage.countOfLength(len), fromLists.countOfLength(len)) << len;
  EXPECT_EQ(fromImage.size(), fromLists.size());
  EXPECT_FALSE(fromImage.empty());
  for (const char* w : {"CHAT", "ABAISSAMES", "CHATX", "KAYAK", "AB", "chat"})
    EXPECT_EQ(fromImage.contains(w), fromLists.contains(w)) << w;
}

}  // namespace
}  // namespace tivlo
