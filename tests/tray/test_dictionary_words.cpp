// The words the game must know, looked up by the word check itself (lookUpWord) and by the one
// dictionary lookup every reader goes through (tray/dictionary.h): the key-value service, the
// data file dicto.ini, key "123" + word, default "false".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "state/names.h"
#include "state/rules.h"
#include "tray/dictionary.h"
#include "tray/fold.h"
#include "tray/spelling.h"
#include "tray/word_check.h"
#include "tray/wordfinder.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;

// The word check's read on a dictionary already open: the real one is large, so the tests
// below open it once rather than at every word as the game does.
bool holds(KeyValueFiles& openDictionary, std::string_view word) {
  return word.size() >= kShortestWord && dictionaryHolds(openDictionary, dictionaryKey(word));
}

class FixtureDictionary : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueFiles> files = makeDiskKeyValueFiles(fs::path{}, testDataDir());
};

TEST_F(FixtureDictionary, HoldsInflectedForms) {
  for (const char* w :
       {"CHAT", "CHATS", "BELLE", "BELLES", "BEAUX", "PETITES", "CHIENNE", "MANGEONS", "MANGERONT",
        "FINIRAIENT", "ETAIT", "ETAIENT", "VOLEUSE", "EAU", "IRRESPONSABILITE"}) {
    EXPECT_TRUE(lookUpWord(*files, w)) << w;
  }
}

TEST_F(FixtureDictionary, ValueFalseIsNoWordAndAnyOtherValueIs) {
  // 123FAUX=false: the key is there, but its value says the word is not one.
  EXPECT_FALSE(lookUpWord(*files, "FAUX"));
  // 123VRAI=0: any text but "false" makes a word.
  EXPECT_TRUE(lookUpWord(*files, "VRAI"));
  // No key at all.
  EXPECT_FALSE(lookUpWord(*files, "CHATTE"));
  // The finder reads the dictionary the same way.
  const auto finder = WordFinder::fromDictionary(*files, names::kDictFile);
  EXPECT_FALSE(finder.contains("FAUX"));
  EXPECT_TRUE(finder.contains("VRAI"));
  EXPECT_TRUE(finder.contains("CHATS"));
}

// A temporary data directory holding one dictionary written by the test.
class ScratchDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tivlo-dict-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const std::string& text) const {
    std::ofstream(dir / names::kDictFile, std::ios::binary) << text;
  }
  fs::path dir;
};

TEST_F(ScratchDictionary, WordsOfOneOrTwoLettersAreNeverLookedUp) {
  write("[dicto]\n123ET=1\n123A=1\n123ETE=1\n");
  auto files = makeDiskKeyValueFiles(fs::path{}, dir);
  EXPECT_FALSE(lookUpWord(*files, "ET"));
  EXPECT_FALSE(lookUpWord(*files, "A"));
  EXPECT_TRUE(lookUpWord(*files, "ETE"));
  // Nor does the finder offer them.
  EXPECT_EQ(WordFinder::fromDictionary(*files, names::kDictFile).size(), 1u);
}

TEST_F(ScratchDictionary, MissingFileOrSectionMakesNoWord) {
  auto files = makeDiskKeyValueFiles(fs::path{}, dir);
  EXPECT_FALSE(lookUpWord(*files, "CHAT"));
  write("[autre]\n123CHAT=1\n");
  EXPECT_FALSE(lookUpWord(*files, "CHAT"));
  EXPECT_EQ(WordFinder::fromDictionary(*files, names::kDictFile).size(), 0u);
}

// The real dictionary, shared by the tests below (it is large).
class RealDictionary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    files_ = makeDiskKeyValueFiles(fs::path{}, sourceAssetsDir()).release();
    files_->open(names::kDictFile, Place::Data);
  }
  static void TearDownTestSuite() {
    files_->close();
    delete files_;
    files_ = nullptr;
  }
  // The dictionary, open.
  static KeyValueFiles& dict() { return *files_; }
  static KeyValueFiles* files_;
};
KeyValueFiles* RealDictionary::files_ = nullptr;

TEST_F(RealDictionary, HoldsEveryWordOfTheFixture) {
  auto fixture = makeDiskKeyValueFiles(fs::path{}, testDataDir());
  fixture->open(names::kDictFile, Place::Data);
  const auto keys = fixture->keys(names::kDictSection);
  fixture->close();
  ASSERT_GE(keys.size(), 100u);
  for (const auto& key : keys) {
    ASSERT_EQ(key.substr(0, 3), "123") << key;
    EXPECT_TRUE(holds(dict(), key.substr(3))) << key;
  }
}

TEST_F(RealDictionary, KnowsWordsInTheirInflectedForms) {
  for (const char* w :
       {// plurals
        "chats", "chevaux", "yeux", "bijoux", "travaux", "journaux", "œufs", "cœurs",
        // feminines
        "belle", "grande", "petite", "heureuse", "chienne", "actrice", "nouvelle", "vieille",
        "naïve", "première",
        // conjugated verbs: present, imperfect, future, conditional, simple past,
        // subjunctive, participles
        "mangeons", "mangez", "finissons", "finirai", "finiraient", "était", "étaient", "serons",
        "seraient", "avons", "avaient", "eûmes", "fûmes", "allâmes", "vînmes", "prirent", "fassent",
        "puissions", "soyez", "sachant", "venue", "finies", "battirent", "attaquerons",
        "combattions",
        // words written with accents, a cedilla or a ligature
        "été", "forêt", "garçon", "français", "noël", "œuvre", "sœur", "âme", "île", "hôtel",
        "goût", "où" /* two letters: never a word */}) {
    const bool shortWord = std::string(w) == "où";
    const std::string folded = foldWord(w);
    EXPECT_EQ(!folded.empty() && holds(dict(), folded), !shortWord) << w << " as " << folded;
  }
}

TEST_F(RealDictionary, KnowsTheWordsPlayersUseToday) {
  for (const char* w : {// everyday words of today, and some of their forms
                        "télécharger", "téléchargeons", "téléchargement", "courriel", "courriels",
                        "cliquer", "cliquons", "selfie", "selfies", "texto", "textos", "smartphone",
                        "smartphones", "podcast", "podcasts", "minimaliste", "minimalistes",
                        // words written with an apostrophe, folded without it
                        "aujourd'hui", "quelqu'un", "quelqu'une", "presqu'île", "presqu'îles",
                        "prud'homme", "prud'hommes", "entr'aimer", "d'aucuns"}) {
    const std::string folded = foldWord(w);
    EXPECT_TRUE(!folded.empty() && holds(dict(), folded)) << w << " as " << folded;
  }
}

TEST_F(RealDictionary, LeavesOutNamesAndFormsThatAreNoWords) {
  for (const char* key :
       {// names of people and places
        "MARSEILLE", "TOULOUSE", "STRASBOURG", "GRENOBLE", "BRETAGNE", "NORMANDIE", "LYON",
        "EMMANUEL", "ABDELKADER", "DUPONT", "EINSTEIN",
        // a word glued to an elided article or pronoun: two words
        "LARBRE", "LHOMME", "DACCOURIR", "QUIL", "JUSQUICI", "LORSQUIL",
        // the elided fragments themselves
        "PRESQU", "QUELQU",
        // forms the expansion of the spelling dictionary writes but that are no words
        "BALLANTTE", "RESSEMBLANTTE", "DIRECTEURE", "POUVIT",
        // letters that spell nothing
        "XYZ", "TELECHARGERR", "AEIOU"}) {
    EXPECT_EQ(dict().readText(names::kDictSection, std::string("123") + key, "absent"), "absent")
        << key;
  }
}

struct WordSpellings {
  const char* word;
  std::vector<std::string> spellings;
};

TEST_F(RealDictionary, KeepsEachWordsSpellingsInTheirOrder) {
  const WordSpellings cases[] = {
      // accents
      {"TELECHARGER", {"télécharger"}},
      {"ETE", {"été"}},
      {"HOTEL", {"hôtel"}},
      {"NOEL", {"noël"}},
      {"NAIVE", {"naïve"}},
      // cedilla
      {"GARCON", {"garçon"}},
      {"EVINCASSENT", {"évinçassent"}},  // the expansion also writes "évincassent", no word
      // ligatures: the more common first, the word list's (which writes none) after
      {"COEUR", {"cœur", "coeur"}},
      {"SOEUR", {"sœur", "soeur"}},
      {"OEIL", {"œil", "oeil"}},
      // apostrophes
      {"AUJOURDHUI", {"aujourd'hui"}},
      {"QUELQUUN", {"quelqu'un"}},
      {"PRESQUILE", {"presqu'île"}},
      // several spellings of one folded word: the most common first; of those the frequency
      // list lacks, the forms that are no conjugated verbs first, then the plainest
      {"PRUDHOMME", {"prudhomme", "prud'homme"}},
      {"PECHE", {"pêche", "péché", "pêché", "pèche"}},
      {"COTE", {"côté", "côte", "coté", "cote"}},
      {"FORET", {"forêt", "foret"}},
      {"MAIS", {"mais", "maïs"}},
      {"EVENEMENT", {"événement", "évènement"}},
      // mended by the build's table: the list's "phoenix" is the English name
      {"PHOENIX", {"phœnix", "phoenix"}},
      // written as its own letters
      {"CHAT", {"chat"}},
      {"SMARTPHONE", {"smartphone"}},
  };
  for (const auto& c : cases) {
    const std::string value =
        dict().readText(names::kDictSection, std::string("123") + c.word, names::kDictMissing);
    EXPECT_EQ(spellingsOf(c.word, value), c.spellings) << c.word << "=" << value;
  }
}

// The spelling a player meant comes first: the everyday word rather than a rare form of the
// same letters.
TEST_F(RealDictionary, TheSpellingAPlayerMeantComesFirst) {
  const std::pair<const char*, const char*> cases[] = {
      // once drawn in a rare spelling (tète, mème, pèche, foret, voila, age, boite, diffèrent)
      {"TETE", "tête"},
      {"MEME", "même"},
      {"PECHE", "pêche"},
      {"FORET", "forêt"},
      {"VOILA", "voilà"},
      {"AGE", "âge"},
      {"BOITE", "boîte"},
      {"DIFFERENT", "différent"},
      // right before, and still
      {"CAFE", "café"},
      {"MAIS", "mais"},
      {"SUR", "sur"},
      {"PRES", "près"},
      // twenty more
      {"COTE", "côté"},
      {"FETE", "fête"},
      {"PRET", "prêt"},
      {"TACHE", "tâche"},
      {"PATE", "pâte"},
      {"MUR", "mur"},
      {"CRU", "cru"},
      {"PALES", "pâles"},
      {"RESUME", "résumé"},
      {"APRES", "après"},
      {"CREE", "créé"},
      {"ARRETE", "arrête"},
      {"LACHE", "lâche"},
      {"PARAIT", "paraît"},
      {"FUT", "fut"},
      {"COEUR", "cœur"},
      {"SOEUR", "sœur"},
      {"PECHER", "pêcher"},
      {"FORETS", "forêts"},
      {"BOITES", "boîtes"},
  };
  for (const auto& [word, first] : cases) {
    const std::string value =
        dict().readText(names::kDictSection, std::string("123") + word, names::kDictMissing);
    const auto spelled = spellingsOf(word, value);
    ASSERT_FALSE(spelled.empty()) << word;
    EXPECT_EQ(spelled.front(), first) << word << "=" << value;
  }
}

// Abbreviations, protocol names and letters said over and over are no words, whichever source
// brought them; short words that are words stay.
TEST_F(RealDictionary, RefusesAbbreviationsAndProtocolNames) {
  for (const char* key : {"ETC",  "JANV", "OCT",  "NOV",  "FEVR", "JUIL", "ENV",   "CHAP", "ETYM",
                          "HAB",  "PTS",  "LITT", "CIT",  "IBID", "HTTP", "HTTPS", "FTP",  "FTPS",
                          "ZZZZ", "HMM",  "AVR",  "BIBL", "BRRR", "PFFT", "TIF"}) {
    EXPECT_FALSE(holds(dict(), key)) << key;
  }
  for (const char* key : {"SEPT", "MARS", "ZIP", "POP", "AMI", "EAU", "OUI", "NON", "ZUT", "BUS"})
    EXPECT_TRUE(holds(dict(), key)) << key;
}

// The common words beside the dictionary: every one a word of it; the everyday words and the
// forms of common verbs and nouns in, the rare words out.
TEST_F(RealDictionary, TheCommonWordsAreWordsOfTheDictionary) {
  auto common = makeDiskKeyValueFiles(fs::path{}, sourceAssetsDir());
  common->open("commun.ini", Place::Data);
  const auto keys = common->keys("commun");
  common->close();
  ASSERT_GT(keys.size(), 50000u);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  std::size_t bad = 0;
  for (const auto& key : keys)
    if (!holds(dict(), key) && ++bad <= 5) ADD_FAILURE() << key << " is no word of dicto.ini";
  EXPECT_EQ(bad, 0u);
  const auto isCommon = [&](const std::string& w) {
    return std::binary_search(keys.begin(), keys.end(), w);
  };
  for (const char* w : {"CHAT", "MAISON", "TETE", "FORET", "MANGERAIT", "FATIGUER", "PECHES"})
    EXPECT_TRUE(isCommon(w)) << w;
  for (const char* w : {"ENJUGUASSE", "PATAFIOLIEZ", "DIALOGUERIEZ", "FUMIGERAIT", "EPIZOOTIE"})
    EXPECT_FALSE(isCommon(w)) << w;
}

TEST_F(RealDictionary, EverySpellingFoldsToItsWord) {
  std::size_t bad = 0;
  for (const auto& key : dict().keys(names::kDictSection)) {
    const std::string word = key.substr(3);
    const std::string value = dict().readText(names::kDictSection, key, names::kDictMissing);
    if (value == "1") continue;
    std::size_t start = 0;
    while (start <= value.size()) {
      const std::size_t bar = std::min(value.find('|', start), value.size());
      if (foldWord(std::string_view(value).substr(start, bar - start)) != word && ++bad <= 5) {
        ADD_FAILURE() << key << "=" << value;
      }
      start = bar + 1;
    }
  }
  EXPECT_EQ(bad, 0u);
}

TEST_F(RealDictionary, LeavesOutWhatCanNeverBePlayed) {
  // K and W are never dealt; hyphenated compounds and short words are left out.
  for (const char* key : {"KAYAK", "KILO", "WAGON", "WEEKEND", "ATIL", "ATELLE", "ARCENCIEL",
                          "PORTEMONNAIE", "OU", "ET", "A"}) {
    EXPECT_EQ(dict().readText(names::kDictSection, std::string("123") + key, "absent"), "absent")
        << key;
  }
}

TEST_F(RealDictionary, EveryKeyIsAWordOfTheGameAndTheNoteIsUpToDate) {
  const auto keys = dict().keys(names::kDictSection);
  ASSERT_GE(keys.size(), 250000u);
  std::size_t bad = 0;
  for (const auto& key : keys) {
    if (key.substr(0, 3) != "123" || !isGameWord(key.substr(3))) {
      if (++bad <= 5) ADD_FAILURE() << "not a game word: " << key;
    }
  }
  EXPECT_EQ(bad, 0u);

  std::array<std::size_t, 17> byLength{};
  for (const auto& key : keys) {
    if (key.size() - 3 < byLength.size()) ++byLength[key.size() - 3];
  }

  // The note beside the dictionary gives its counts; a regenerated dictionary without its
  // note would leave them stale.
  std::ifstream in(sourceAssetsDir() / "dicto.md");
  std::stringstream note;
  note << in.rdbuf();
  const std::string text = note.str();
  EXPECT_NE(text.find("Words: " + std::to_string(keys.size()) + "."), std::string::npos);
  for (std::size_t len = 3; len <= 16; ++len) {
    const std::string row =
        "| " + std::to_string(len) + " | " + std::to_string(byLength[len]) + " |";
    EXPECT_NE(text.find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace tivlo
