// The spellings kept as each dictionary word's value, and their capitals for the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/kvfiles.h"
#include "state/names.h"
#include "tray/spelling.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;
using Spellings = std::vector<std::string>;

struct ValueCase {
  const char* word;
  const char* value;
  Spellings spellings;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.word << '=' << c.value; }

class SpellingsOfValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SpellingsOfValue, KeepsThePartsThatFoldToTheWordInTheirOrder) {
  const auto& c = GetParam();
  EXPECT_EQ(spellingsOf(c.word, c.value), c.spellings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpellingsOfValue,
    ::testing::Values(
        // Accents, cedilla, ligatures, diaeresis.
        ValueCase{"TELECHARGER", "télécharger", {"télécharger"}},
        ValueCase{"GARCON", "garçon", {"garçon"}},
        ValueCase{"COEUR", "cœur|coeur", {"cœur", "coeur"}},
        ValueCase{"OEUVRE", "œuvre|œuvré|oeuvre|oeuvré", {"œuvre", "œuvré", "oeuvre", "oeuvré"}},
        ValueCase{"NAIF", "naïf", {"naïf"}}, ValueCase{"AETHER", "æther", {"æther"}},
        // Apostrophes, kept as written.
        ValueCase{"AUJOURDHUI", "aujourd'hui", {"aujourd'hui"}},
        ValueCase{"PRESQUILE", "presqu'île", {"presqu'île"}},
        ValueCase{"PRUDHOMME", "prudhomme|prud'homme", {"prudhomme", "prud'homme"}},
        // Several spellings of one folded word, the order kept: the first is the one to show.
        ValueCase{"PECHE", "pèche|pêche|péché|pêché", {"pèche", "pêche", "péché", "pêché"}},
        ValueCase{"COTE", "côte|cote", {"côte", "cote"}},
        // A word written as its own letters: the value only marks it.
        ValueCase{"CHAT", "1", {"chat"}}, ValueCase{"VRAI", "0", {"vrai"}},
        ValueCase{"CHAT", "", {"chat"}},
        // Parts that are no spelling of the word are not shown; a value of none of them still
        // makes a word.
        ValueCase{"PECHE", "pêche|chat||pêchés", {"pêche"}}, ValueCase{"CHAT", "chien", {"chat"}},
        ValueCase{"PECHE", "|pêche|", {"pêche"}},
        // Decomposed accents, up to two on a letter; more, or an apostrophe that is not
        // between two letters, is no written word: the part is refused, the word's own letters
        // shown instead.
        ValueCase{"ETE", "e\xCC\x81te\xCC\x81", {"e\xCC\x81te\xCC\x81"}},
        ValueCase{"ETE", "e\xCC\x81\xCC\x82te", {"e\xCC\x81\xCC\x82te"}},
        ValueCase{"ETE", "e\xCC\x81\xCC\x81\xCC\x81te|été", {"été"}},
        ValueCase{"CHAT",
                  "\xCC\x81"
                  "chat",
                  {"chat"}},
        ValueCase{"AUJOURDHUI", "aujourd\xE2\x80\x99hui", {"aujourd\xE2\x80\x99hui"}},
        ValueCase{"CHAT", "'chat", {"chat"}}, ValueCase{"CHAT", "chat'", {"chat"}},
        ValueCase{"CHAT", "ch''at", {"chat"}},
        ValueCase{"CHAT",
                  "ch'\xE2\x80\x99"
                  "at",
                  {"chat"}},
        ValueCase{"CHAT", "c'h'a't", {"c'h'a't"}},
        // "false" makes no word, and so no spelling.
        ValueCase{"FAUX", "false", {}}));

// A damaged dictionary's spelling of 10,000 accents on one letter is refused whole: what is
// shown is the word's own letters, a few bytes.
TEST(SpellingsOfValue, AHugeRunOfMarksIsRefused) {
  std::string hostile = "c";
  for (int i = 0; i < 10000; ++i) hostile += "\xCC\x81";
  hostile += "hat";
  std::string apostrophes = "c";
  for (int i = 0; i < 10000; ++i) apostrophes += "'";
  apostrophes += "hat";
  for (const std::string& value : {hostile, apostrophes, "chat|" + hostile})
    EXPECT_EQ(spellingsOf("CHAT", value), (Spellings{"chat"})) << value.size() << " bytes";
}

struct CapitalCase {
  const char* spelling;
  const char* capitals;
};
void PrintTo(const CapitalCase& c, std::ostream* os) { *os << c.spelling; }

class CapitalSpelling : public ::testing::TestWithParam<CapitalCase> {};

TEST_P(CapitalSpelling, KeepsAccentsAndLigatures) {
  EXPECT_EQ(capitalSpelling(GetParam().spelling), GetParam().capitals);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapitalSpelling,
    ::testing::Values(CapitalCase{"télécharger", "TÉLÉCHARGER"}, CapitalCase{"cœur", "CŒUR"},
                      CapitalCase{"garçon", "GARÇON"}, CapitalCase{"naïf", "NAÏF"},
                      CapitalCase{"aujourd'hui", "AUJOURD'HUI"}, CapitalCase{"pêche", "PÊCHE"},
                      CapitalCase{"où", "OÙ"}, CapitalCase{"æther", "ÆTHER"},
                      CapitalCase{"capharnaüm", "CAPHARNAÜM"}, CapitalCase{"ÿ", "Ÿ"},
                      CapitalCase{"àâäçèéêëîïôöùûü", "ÀÂÄÇÈÉÊËÎÏÔÖÙÛÜ"},
                      // Already capitals, signs and other letters stay as they are.
                      CapitalCase{"TÉLÉ", "TÉLÉ"}, CapitalCase{"÷×", "÷×"},
                      CapitalCase{"straße", "STRAßE"}, CapitalCase{"", ""},
                      // A cut sequence is copied, not read past its end.
                      CapitalCase{"e\xC3", "E\xC3"}));

// spellings() reads the value as the word check does: through the key-value file service.
class SpellingsOnFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tivlo-spell-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    std::ofstream(dir / names::kDictFile, std::ios::binary)
        << "[dicto]\n123CHAT=1\n123PECHE=pèche|pêche\n123FAUX=false\n123ET=et\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(SpellingsOnFile, GivesTheValuesSpellingsAndNoneForNoWord) {
  auto files = makeDiskKeyValueFiles(fs::path{}, dir);
  EXPECT_EQ(spellings(*files, names::kDictFile, "PECHE"), (Spellings{"pèche", "pêche"}));
  EXPECT_EQ(spellings(*files, names::kDictFile, "CHAT"), (Spellings{"chat"}));
  EXPECT_EQ(spellings(*files, names::kDictFile, "FAUX"), Spellings{});
  EXPECT_EQ(spellings(*files, names::kDictFile, "CHIEN"), Spellings{});
  // Words of one or two letters are no words of the game, whatever the file holds.
  EXPECT_EQ(spellings(*files, names::kDictFile, "ET"), Spellings{});
}

}  // namespace
}  // namespace tivlo
