// Folding written French to the game's letters, and the committed dictionary against the
// source word list it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/harness.h"
#include "tray/fold.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;

struct FoldCase {
  const char* input;
  const char* folded;  // "" when the word can never be played
};
void PrintTo(const FoldCase& c, std::ostream* os) {
  *os << '"' << c.input << '"';
}

class FoldWordTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldWordTest, FoldsAsTheGameSpells) {
  const auto& c = GetParam();
  EXPECT_EQ(foldWord(c.input), c.folded) << "input: " << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoldWordTest,
    ::testing::Values(
        // Plain letters, either case.
        FoldCase{"chat", "CHAT"}, FoldCase{"CHAT", "CHAT"}, FoldCase{"ChAt", "CHAT"},
        // Accents and cedilla, lower and upper case.
        FoldCase{"été", "ETE"}, FoldCase{"ÉTÉ", "ETE"}, FoldCase{"forêt", "FORET"},
        FoldCase{"FORÊT", "FORET"}, FoldCase{"élève", "ELEVE"}, FoldCase{"naïve", "NAIVE"},
        FoldCase{"noël", "NOEL"}, FoldCase{"NOËL", "NOEL"}, FoldCase{"garçon", "GARCON"},
        FoldCase{"GARÇON", "GARCON"}, FoldCase{"où est", ""}, FoldCase{"goûté", "GOUTE"},
        FoldCase{"capharnaüm", "CAPHARNAUM"}, FoldCase{"âme", "AME"}, FoldCase{"ÎLE", "ILE"},
        FoldCase{"hôtel", "HOTEL"}, FoldCase{"ÔTER", "OTER"}, FoldCase{"ÙÛÜ", "UUU"},
        FoldCase{"àÀâÂäÄ", "AAAAAA"}, FoldCase{"ÿeux", "YEUX"}, FoldCase{"ŸEUX", "YEUX"},
        FoldCase{"maelström", "MAELSTROM"}, FoldCase{"piñata", "PINATA"},
        // Decomposed accents: the letter, then a combining mark.
        FoldCase{"e\u0301te\u0301", "ETE"}, FoldCase{"garc\u0327on", "GARCON"},
        // Ligatures spelled out.
        FoldCase{"cœur", "COEUR"}, FoldCase{"CŒUR", "COEUR"}, FoldCase{"œuf", "OEUF"},
        FoldCase{"Œuvre", "OEUVRE"}, FoldCase{"æther", "AETHER"}, FoldCase{"ÆTHER", "AETHER"},
        // Apostrophes dropped, straight or curly.
        FoldCase{"aujourd'hui", "AUJOURDHUI"}, FoldCase{"aujourd\u2019hui", "AUJOURDHUI"},
        FoldCase{"presqu'île", "PRESQUILE"},
        // Letters never dealt.
        FoldCase{"kayak", ""}, FoldCase{"KIWI", ""}, FoldCase{"wagon", ""}, FoldCase{"steak", ""},
        // Length once folded: 3 to 16 letters.
        FoldCase{"", ""}, FoldCase{"a", ""}, FoldCase{"et", ""}, FoldCase{"ça", ""},
        FoldCase{"l'a", ""}, FoldCase{"eau", "EAU"}, FoldCase{"œil", "OEIL"},
        FoldCase{"irresponsabilite", "IRRESPONSABILITE"}, FoldCase{"irresponsabilites", ""},
        FoldCase{"anticonstitutionnellement", ""},
        // A ligature can carry a word past 16 letters.
        FoldCase{"œœœœœœœœ", "OEOEOEOEOEOEOEOE"}, FoldCase{"œœœœœœœœa", ""},
        // Hyphens, spaces, digits and other signs.
        FoldCase{"a-t-il", ""}, FoldCase{"arc-en-ciel", ""}, FoldCase{"pomme de terre", ""},
        FoldCase{"chat ", ""}, FoldCase{"chat3", ""}, FoldCase{"chat.", ""}, FoldCase{"chat=1", ""},
        FoldCase{"[dicto]", ""}, FoldCase{"straße", ""}, FoldCase{"søn", ""}, FoldCase{"αβγ", ""},
        FoldCase{"chat\u00a0", ""},
        // Malformed UTF-8: a lone continuation byte, a cut sequence, an overlong 'A'.
        FoldCase{"cha\x80t", ""}, FoldCase{"chat\xc3", ""}, FoldCase{"ch\xc1\x81t", ""},
        FoldCase{"\xed\xa0\x80"
                 "abc",
                 ""}));

TEST(IsGameWord, AcceptsOnlyTheGameForm) {
  EXPECT_TRUE(isGameWord("CHAT"));
  EXPECT_TRUE(isGameWord("EAU"));
  EXPECT_TRUE(isGameWord("IRRESPONSABILITE"));
  for (const char* w :
       {"", "ET", "chat", "CHAt", "KAYAK", "WAGON", "IRRESPONSABILITES", "ETE ", "A-B-C"}) {
    EXPECT_FALSE(isGameWord(w)) << w;
  }
}

// The strings of a JSON array of strings, as the source package ships its list.
std::vector<std::string> readJsonStrings(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  std::vector<std::string> out;
  std::size_t i = 0;
  while ((i = text.find('"', i)) != std::string::npos) {
    std::string s;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) {
        ++i;
        if (text[i] == 'u') {
          ADD_FAILURE() << "\\u escapes are not expected in the word list";
          return {};
        }
      }
      s += text[i];
    }
    ++i;
    out.push_back(std::move(s));
  }
  return out;
}

// The committed dictionary is exactly the source list folded by the game's rules: the C++
// folding and the generator's agree, and the file is not stale.
TEST(DictionarySource, FoldingTheSourceGivesTheCommittedWords) {
  const fs::path source = sourceAssetsDir().parent_path() / "tools" / "dict" / "node_modules" /
                          "an-array-of-french-words" / "index.json";
  if (!fs::exists(source)) {
    GTEST_SKIP() << "no " << source << " (run npm ci in tools/dict)";
  }
  const auto entries = readJsonStrings(source);
  ASSERT_GT(entries.size(), 300000u);
  std::set<std::string> folded;
  for (const auto& e : entries) {
    auto f = foldWord(e);
    if (!f.empty()) folded.insert(std::move(f));
  }

  std::ifstream in(sourceAssetsDir() / "dicto.ini", std::ios::binary);
  ASSERT_TRUE(in) << "assets/dicto.ini is missing";
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "[dicto]");
  std::vector<std::string> committed;
  while (std::getline(in, line)) {
    ASSERT_GE(line.size(), 5u) << line;
    ASSERT_EQ(line.substr(0, 3), "123") << line;
    ASSERT_EQ(line.substr(line.size() - 2), "=1") << line;
    committed.push_back(line.substr(3, line.size() - 5));
  }
  EXPECT_TRUE(std::is_sorted(committed.begin(), committed.end()));
  const std::set<std::string> committedSet(committed.begin(), committed.end());
  EXPECT_EQ(committedSet.size(), committed.size()) << "duplicate words in dicto.ini";

  std::vector<std::string> missing, extra;
  std::set_difference(folded.begin(), folded.end(), committedSet.begin(), committedSet.end(),
                      std::back_inserter(missing));
  std::set_difference(committedSet.begin(), committedSet.end(), folded.begin(), folded.end(),
                      std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << missing.size() << " folded words not in dicto.ini, first "
                               << (missing.empty() ? "" : missing.front());
  EXPECT_TRUE(extra.empty()) << extra.size() << " words of dicto.ini not from the source, first "
                             << (extra.empty() ? "" : extra.front());
}

}  // namespace
}  // namespace tivlo
