// Folding written French to the game's letters, and the committed dictionary against the
// source word list it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/harness.h"
#include "tray/fold.h"
#include "tray/spelling.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;

struct FoldCase {
  const char* input;
  const char* folded;  // "" when the word can never be played
};
void PrintTo(const FoldCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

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

// The committed dictionary, line by line: its notice (comment lines), "[dicto]", then
// "123WORD=VALUE" sorted by word.
struct CommittedEntry {
  std::string word, value;
};
std::vector<CommittedEntry> readCommitted() {
  std::vector<CommittedEntry> out;
  std::ifstream in(sourceAssetsDir() / "dicto.ini", std::ios::binary);
  std::string line;
  bool notice = false;
  while (std::getline(in, line) && line.rfind("# ", 0) == 0) {
    notice = notice || line.find("Mozilla Public License") != std::string::npos;
  }
  EXPECT_TRUE(notice) << "assets/dicto.ini carries no licence notice";
  if (line != "[dicto]") {
    ADD_FAILURE() << "assets/dicto.ini does not start with [dicto]";
    return out;
  }
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    if (line.substr(0, 3) != "123" || eq == std::string::npos) {
      ADD_FAILURE() << "not an entry: " << line;
      return {};
    }
    out.push_back({line.substr(3, eq - 3), line.substr(eq + 1)});
  }
  return out;
}

fs::path toolsDir() { return sourceAssetsDir().parent_path() / "tools" / "dict"; }

// Every word of the source word list, folded by the game's C++ rules, stands in the committed
// dictionary with its spelling among the word's: the C++ folding and the generator's agree.
// The words of the word list that the dictionary leaves out, as its note says why:
// abbreviations, a file format, letters said over and over.
const std::set<std::string> kLeftOut = {"BRRR", "ETC", "GRRR", "HMM",  "JANV", "MMM", "PFF",
                                        "PFFT", "PST", "TIF",  "TIFS", "TSS",  "ZZZZ"};

TEST(DictionarySource, TheWordListFoldsIntoTheCommittedWords) {
  const fs::path source = toolsDir() / "node_modules" / "an-array-of-french-words" / "index.json";
  if (!fs::exists(source)) {
    GTEST_SKIP() << "no " << source << " (run npm ci in tools/dict)";
  }
  const auto entries = readJsonStrings(source);
  ASSERT_GT(entries.size(), 300000u);
  const auto committed = readCommitted();
  ASSERT_GT(committed.size(), 400000u);
  std::map<std::string, std::string> byWord;
  for (const auto& e : committed) byWord.emplace(e.word, e.value);
  EXPECT_EQ(byWord.size(), committed.size()) << "duplicate words in dicto.ini";
  EXPECT_TRUE(std::is_sorted(committed.begin(), committed.end(),
                             [](const auto& a, const auto& b) { return a.word < b.word; }));

  std::size_t missing = 0, unspelled = 0;
  for (const auto& e : entries) {
    const std::string folded = foldWord(e);
    const bool lowerCase =
        std::none_of(e.begin(), e.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (folded.empty() || !lowerCase) continue;
    const auto hit = byWord.find(folded);
    if (hit == byWord.end()) {
      // Left out on purpose: abbreviations and letters said over and over (dicto.md).
      if (kLeftOut.count(folded)) continue;
      if (++missing <= 5) ADD_FAILURE() << e << " (" << folded << ") is not in dicto.ini";
      continue;
    }
    const auto spelled = spellingsOf(folded, hit->second);
    if (std::find(spelled.begin(), spelled.end(), e) == spelled.end() && ++unspelled <= 5) {
      ADD_FAILURE() << e << " is not among the spellings of " << folded << "=" << hit->second;
    }
  }
  EXPECT_EQ(missing, 0u);
  EXPECT_EQ(unspelled, 0u);
}

// Stems of the spelling dictionary written with an apostrophe fold without it, and keep it in
// their spelling: "aujourd'hui" gives AUJOURDHUI=aujourd'hui. (The word list has no word with
// an apostrophe: it writes none.)
TEST(DictionarySource, TheSpellingDictionarysApostropheWordsFoldWithoutIt) {
  const fs::path dic = toolsDir() / "node_modules" / "dictionary-fr" / "index.dic";
  if (!fs::exists(dic)) {
    GTEST_SKIP() << "no " << dic << " (run npm ci in tools/dict)";
  }
  std::ifstream in(dic, std::ios::binary);
  std::set<std::string> stems;
  std::string line;
  while (std::getline(in, line)) stems.insert(line.substr(0, line.find_first_of("/\t ")));
  std::map<std::string, std::string> byWord;
  for (auto& e : readCommitted()) byWord.emplace(std::move(e.word), std::move(e.value));
  for (const char* stem : {"aujourd'hui", "quelqu'un", "presqu'île", "prud'homme", "entr'aimer"}) {
    ASSERT_TRUE(stems.count(stem)) << stem << " is not a stem of " << dic;
    const std::string folded = foldWord(stem);
    const auto hit = byWord.find(folded);
    ASSERT_NE(hit, byWord.end()) << stem << " as " << folded;
    const auto spelled = spellingsOf(folded, hit->second);
    EXPECT_NE(std::find(spelled.begin(), spelled.end(), stem), spelled.end())
        << stem << ": " << folded << "=" << hit->second;
  }
}

bool onPath(const char* program) {
  const std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

// The note without its table of compressed sizes, which hangs on the compressors' versions.
std::string noteWithoutCompressedSizes(const std::string& note) {
  std::stringstream in(note), out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| `dicto.ini` |", 0) == 0 || line.rfind("| the same words,", 0) == 0) continue;
    out << line << '\n';
  }
  return out.str();
}

// Rebuilding from the sources gives the committed bytes: the dictionary and its common words.
TEST(DictionarySource, RebuildingGivesTheCommittedBytes) {
  const fs::path tools = toolsDir();
  for (const char* pkg : {"an-array-of-french-words", "dictionary-fr", "@zxcvbn-ts/language-fr"}) {
    if (!fs::exists(tools / "node_modules" / pkg / "package.json")) {
      GTEST_SKIP() << "no " << pkg << " (run npm ci in tools/dict)";
    }
  }
  for (const char* program : {"node", "unmunch", "hunspell"}) {
    if (!onPath(program)) GTEST_SKIP() << "no " << program << " (scripts/deps.sh installs it)";
  }
  std::string tmpl = (fs::temp_directory_path() / "tivlo-rebuild-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path out = tmpl;
  const std::string cmd =
      "node '" + (tools / "make-dicto.mjs").string() + "' '" + out.string() + "' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::string built = readAll(out / "dicto.ini");
  const std::string committed = readAll(sourceAssetsDir() / "dicto.ini");
  EXPECT_EQ(built.size(), committed.size());
  EXPECT_TRUE(built == committed) << "assets/dicto.ini differs from a rebuild in " << out;
  EXPECT_TRUE(readAll(out / "commun.ini") == readAll(sourceAssetsDir() / "commun.ini"))
      << "assets/commun.ini differs from a rebuild in " << out;
  EXPECT_EQ(noteWithoutCompressedSizes(readAll(out / "dicto.md")),
            noteWithoutCompressedSizes(readAll(sourceAssetsDir() / "dicto.md")));
  if (!HasFailure()) fs::remove_all(out);
}

}  // namespace
}  // namespace tivlo
