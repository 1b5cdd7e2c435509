// The words as the layer shows them: the words played in their accented capitals while the
// game keeps them folded, the best word a deal held once the blow lands, the chapter's longest
// word played and missed on its closing screen, and the switches that turn each off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../combat/combat_helpers.h"
#include "effects/effects.h"
#include "effects/switch_keys.h"
#include "effects_helpers.h"
#include "game/keyboard.h"
#include "sim/dump.h"
#include "tray/wordfinder.h"

namespace tivlo {
namespace {

using combattest::CombatHarness;
using effectstest::ofKind;
namespace fx = effects;

// A small dictionary whose words carry their spellings.
std::filesystem::path spelledData() { return testDataDir().parent_path() / "effects" / "data"; }

HarnessOptions withSpellings(bool effects = true, std::filesystem::path saveDir = {}) {
  HarnessOptions o = combattest::combatOptions();
  o.dataDir = spelledData();
  o.effects = effects;
  o.saveDir = std::move(saveDir);
  return o;
}

// The words of the list as the player sees them, in order.
std::vector<std::string> listShown(CombatHarness& h) {
  std::vector<std::string> out;
  const DrawList pic = h.effects()->picture(h.game());
  for (const DrawItem& d : pic.items) {
    if (d.type != DrawItem::Type::Text) continue;
    bool list = d.font == fx::kGameListFont;
    for (const fx::ListFont& f : fx::kListFonts) list = list || d.font == f.font;
    if (list) out.push_back(d.text);
  }
  return out;
}

// The hero's life made up after the monster's strikes, so that a test's fight lasts.
void heal(CombatHarness& h) { h.hero().vie = 5; }

// Deals all sixteen letters, spells the word, plays it and waits for the blow to land.
void playFrom(CombatHarness& h, const std::string& deal, const std::string& word) {
  h.setBoxes(deal);
  h.spell(word);
  h.click("fondattack");
  ASSERT_EQ(h.state().attack, 0) << word << " was not played";
  h.untilHeroBack();
  heal(h);
}

constexpr const char* kPlayed[] = {"TELECHARGER", "COEUR",      "PECHE", "NAIF",
                                   "GARCON",      "AUJOURDHUI", "CHAT"};
constexpr const char* kShown[] = {
    "T\xC3\x89L\xC3\x89"
    "CHARGER",
    "C\xC5\x92UR",
    "P\xC3\x8A"
    "CHE",
    "NA\xC3\x8F"
    "F",
    "GAR\xC3\x87ON",
    "AUJOURD'HUI",
    "CHAT"};

// Accents, œ, cedilla, an apostrophe, the first of several spellings, a plain word: drawn as
// French writes them, while tabmot, the game's own picture and every saved file keep the
// folded word, exactly as a run without the layer has them.
TEST(WordsShown, TheListIsDrawnAccentedTheGameKeepsItFolded) {
  CombatHarness plain(1, withSpellings(false));
  CombatHarness watched(1, withSpellings(true));
  for (CombatHarness* h : {&plain, &watched}) {
    for (const char* w : kPlayed) {
      h->playWord(w);
      h->waitReady();
      heal(*h);
    }
  }
  ASSERT_EQ(watched.state().nbrmottrouver, 7);
  const std::vector<std::string> expected(std::begin(kShown), std::end(kShown));
  EXPECT_EQ(listShown(watched), expected);
  for (std::size_t i = 0; i < std::size(kPlayed); ++i) {
    EXPECT_EQ(watched.state().tabmot[i + 1], kPlayed[i]);
    EXPECT_EQ(combattest::textsOf(watched.game(), names::kFontMotTrouver)[i].text, kPlayed[i]);
  }
  const std::string letters = watched.readSaved(names::kLetterFile);
  EXPECT_FALSE(letters.empty());
  EXPECT_EQ(letters, plain.readSaved(names::kLetterFile));
  for (const unsigned char c : letters) EXPECT_LT(c, 0x80) << "letre.ini holds only plain text";
  EXPECT_EQ(dumpJson(watched.game(), watched.saveDir()), dumpJson(plain.game(), plain.saveDir()));
}

TEST(WordsShown, SpellingShownOfAWord) {
  struct Case {
    const char* word;
    const char* shown;
  } cases[] = {
      {"TELECHARGER", kShown[0]},
      {"PECHE", kShown[2]},
      {"AUJOURDHUI", "AUJOURD'HUI"},
      {"CHAT", "CHAT"},
      {"FAUX", "FAUX"},  // "false": no spelling, the word itself
      {"ZZZ", "ZZZ"},
      {"", ""},
  };
  Harness h(HarnessOptions{.dataDir = spelledData(), .registerGame = false});
  for (const auto& c : cases)
    EXPECT_EQ(fx::shownSpelling(h.game().files(), names::kDictFile, c.word), c.shown) << c.word;
  EXPECT_EQ(fx::drawnLetters("C\xC5\x92UR"), 4u);
  EXPECT_EQ(fx::drawnLetters("AUJOURD'HUI"), 11u);
}

// Built a step at a time (the keys, slices of values, a finder for each length), the finder
// answers as one built at once; a dictionary not there yet is listed again at the next step.
TEST(WordsShown, TheFinderIsBuiltAStepAtATime) {
  Harness h(HarnessOptions{.dataDir = spelledData(), .registerGame = false});
  KeyValueFiles& files = h.game().files();
  fx::BestWord stepped;
  int steps = 1;
  while (!stepped.step(files, names::kDictFile, 4)) {
    EXPECT_FALSE(stepped.built());
    ++steps;
  }
  EXPECT_TRUE(stepped.loaded());
  EXPECT_EQ(steps, 1 + 4 + 14);  // 16 keys in slices of 4, then 14 lengths
  const WordFinder whole = WordFinder::fromDictionary(files, names::kDictFile);
  for (const char* deal :
       {"SISMOLOGIEBBBBBB", "TELECHARGERBBBBB", "COEURPECHEAMIBBB", "ZZZZ", "FAUXBBBB", ""}) {
    const auto words = whole.best(deal, 1);
    EXPECT_EQ(stepped.best(deal), words.empty() ? "" : words.front()) << deal;
  }
  EXPECT_EQ(stepped.best("FAUXBBBB"), "") << "a word whose value is false is no word";

  fx::BestWord late;
  for (int n = 0; n < 5; ++n) EXPECT_FALSE(late.step(files, "absent.ini"));
  EXPECT_EQ(late.best("SISMOLOGIEBBBBBB"), "");
  late.finish(files, names::kDictFile);
  EXPECT_EQ(late.best("SISMOLOGIEBBBBBB"), "SISMOLOGIE");

  // The common words: listed, then made; a file not there yet is read again after again().
  fx::CommonWords common;
  EXPECT_FALSE(common.step(files, "absent.ini"));
  EXPECT_TRUE(common.step(files, "absent.ini"));
  EXPECT_EQ(common.best("FUMIGERAITBBBBBB"), "");
  common.again();
  common.finish(files);
  EXPECT_EQ(common.best("FUMIGERAITBBBBBB"), "FATIGUER");
  EXPECT_EQ(common.best("SISMOLOGIEBBBBBB"), "");
  common.again();  // built with words: kept
  EXPECT_TRUE(common.built());
}

// The common words compiled (commun.img in the build's data folder) answer as the text does:
// the same keys, and the same longest common word deal after deal, found in one step that
// builds nothing.
TEST(WordsShown, TheCompiledCommonWordsAnswerAsTheirText) {
  auto compiled = makeDiskKeyValueFiles(std::filesystem::path{}, builtAssetsDir());
  auto text = makeDiskKeyValueFiles(std::filesystem::path{}, sourceAssetsDir());
  compiled->open(fx::kCommonFile, Place::Data);
  ASSERT_TRUE(compiled->image()) << "the build's data folder has no commun.img";
  const auto keys = compiled->keys(fx::kCommonSection);
  compiled->close();
  text->open(fx::kCommonFile, Place::Data);
  ASSERT_FALSE(text->image());
  EXPECT_EQ(keys, text->keys(fx::kCommonSection));
  text->close();

  fx::CommonWords fromImage, fromText;
  EXPECT_TRUE(fromImage.step(*compiled));
  fromText.finish(*text);
  std::mt19937 rng(23);
  const std::string letters = "AAAEEEEIIIOOUURSSTTNNLLCDMPBFGHVJQXYZ";
  for (int d = 0; d < 2000; ++d) {
    std::string deal;
    for (int i = 0; i < 16; ++i) deal += letters[rng() % letters.size()];
    ASSERT_EQ(fromImage.best(deal), fromText.best(deal)) << deal;
  }
  EXPECT_EQ(fromImage.best("FUMIGERAITBBBBBB"), "REFUGIAIT");
}

// The verdict on a deal: the longest common word when it is longer than the word played, the
// longest of all only when no common word is; praise for a word as long as either.
TEST(WordsShown, WhatIsSaidOfADeal) {
  struct Case {
    const char *played, *longest, *common;
    fx::DealVerdict said;
  } cases[] = {
      {"AMI", "FUMIGERAIT", "FATIGUER", {"FATIGUER", false}},  // common, two letters shorter
      {"FATIGUER", "FUMIGERAIT", "FATIGUER", {"", true}},      // the longest common word
      {"FUMIGERAIT", "FUMIGERAIT", "FATIGUER", {"", true}},    // the longest word
      {"MOIS", "SISMOLOGIE", "", {"SISMOLOGIE", false}},       // no common word at all
      {"MOIS", "SISMOLOGIE", "AMI", {"SISMOLOGIE", false}},    // no common word longer
      {"AMI", "SISMOLOGIE", "AMI", {"", true}},
      {"CHAT", "CHAT", "", {"", true}},
      {"", "SISMOLOGIE", "MOIS", {"MOIS", false}},  // a deal thrown away
      {"", "SISMOLOGIE", "", {"SISMOLOGIE", false}},
      {"", "", "", {"", false}},  // no finder: nothing to say
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fx::verdict(c.played, c.longest, c.common), c.said)
        << c.played << " " << c.longest << " " << c.common;
  }
}

// After the blow of a word shorter than the longest the deal held, "Il y avait : ..." for two
// seconds, naming a common word where the deal held one longer than the word played; after the
// longest word, or the longest common one, "Le mot le plus long !".
TEST(WordsShown, TheBestWordOfTheDealAfterTheBlow) {
  struct Case {
    const char* deal;
    const char* played;
    const char* shown;
  } cases[] = {
      {"SISMOLOGIEBBBBBB", "MOIS", "Il y avait : SISMOLOGIE"},  // no common word in the deal
      {"TELECHARGERBBBBB", "CHAT",
       "Il y avait : T\xC3\x89L\xC3\x89"
       "CHARGER"},
      {"FUMIGERAITBBBBBB", "AMI", "Il y avait : FATIGUER"},  // not the rare FUMIGERAIT
      {"FUMIGERAITBBBBBB", "FATIGUER", fx::kLongestPraise},  // the longest common word
      {"FUMIGERAITBBBBBB", "FUMIGERAIT", fx::kLongestPraise},
      {"SISMOLOGIEBBBBBB", "SISMOLOGIE", fx::kLongestPraise},
      {"TELECHARGERBBBBB", "TELECHARGER", fx::kLongestPraise},
      {"COEURPECHEBBBBBB", "PECHE", fx::kLongestPraise},  // as long as the best (COEUR)
      {"COEURPECHEAMIBBB", "AMI", "Il y avait : C\xC5\x92UR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.deal) + " " + c.played);
    CombatHarness h(1, withSpellings());
    h.setBoxes(c.deal);
    h.spell(c.played);
    h.click("fondattack");
    ASSERT_EQ(h.state().attack, 0);
    // Not while the hero runs: once his blow lands.
    EXPECT_TRUE(ofKind(h, fx::kBest).empty());
    while (h.state().attack == 0) {
      h.frames(1);
      if (h.state().attack == 0) {
        EXPECT_TRUE(ofKind(h, fx::kBest).empty());
      }
    }
    const auto best = ofKind(h, fx::kBest);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].text, c.shown);
    EXPECT_NE(h.dump().find(c.shown), std::string::npos) << "the dump shows it";
    h.frames(fx::kBestFrames - 1);
    EXPECT_EQ(ofKind(h, fx::kBest).size(), 1u);
    h.frames(1);
    EXPECT_TRUE(ofKind(h, fx::kBest).empty());
  }
}

// The fifth monster of chapter 1 falls: the chapter-cleared screen recalls the longest word
// played and the longest missed, in their spellings, above the panel.
TEST(WordsShown, TheChapterClearedScreenRecallsItsWords) {
  CombatHarness h(1, withSpellings());
  for (const auto& [deal, word] : {std::pair{"TELECHARGERBBBBB", "CHAT"},
                                   {"SISMOLOGIEBBBBBB", "MOIS"},
                                   {"COEURBBBBBBBBBBB", "COEUR"}}) {
    playFrom(h, deal, word);
    h.waitReady();
    heal(h);
  }
  const auto& words = h.effects()->chapterWords();
  EXPECT_EQ(words.longestPlayed, "COEUR");
  EXPECT_EQ(words.longestMissed, "TELECHARGER");  // longer than SISMOLOGIE
  for (int n = 0; n < 12 && h.game().screenName() == names::kRoomCombat; ++n) {
    h.playWord("DICTIONNAIRE");
    h.waitReady();
    if (h.game().screenName() == names::kRoomCombat) heal(h);
  }
  ASSERT_EQ(h.game().screenName(), names::kRoomContinuer);
  const auto longest = ofKind(h, fx::kLongest), missed = ofKind(h, fx::kMissed);
  ASSERT_EQ(longest.size(), 1u);
  ASSERT_EQ(missed.size(), 1u);
  EXPECT_EQ(longest[0].text, "DICTIONNAIRE");
  EXPECT_EQ(missed[0].text, kShown[0]);
  h.frames(30);
  std::vector<std::string> drawn;
  for (const DrawItem& d : h.host().overlay().items)
    if (d.type == DrawItem::Type::Text) drawn.push_back(d.text);
  // The fight's score over them.
  const std::string score = fx::kScoreLabel + std::to_string(h.state().monscore);
  EXPECT_EQ(drawn, (std::vector<std::string>{score, fx::kLongestLabel, "DICTIONNAIRE",
                                             fx::kMissedLabel, kShown[0]}));
  // The next chapter starts its own count.
  h.tap(names::kOuiContinuer);
  h.frames(2);
  ASSERT_EQ(h.game().screenName(), names::kRoomCombat);
  EXPECT_EQ(h.effects()->chapterWords(), fx::ChapterWords{});
}

// The chapter's missed word follows the blow's rule (a common word before a rarer, longer one)
// and counts every deal the player saw, those the shuffle threw away too.
TEST(WordsShown, TheChaptersMissedWordCountsEveryDeal) {
  {
    CombatHarness h(1, withSpellings());
    playFrom(h, "FUMIGERAITBBBBBB", "AMI");
    EXPECT_EQ(h.effects()->chapterWords().longestMissed, "FATIGUER");
  }
  CombatHarness h(1, withSpellings());
  h.state().melange = 1;
  h.setBoxes("TELECHARGERBBBBB");
  h.frames(1);
  h.click("bonusmelanger");
  ASSERT_EQ(h.state().melange, 0) << "the shuffle was not used";
  playFrom(h, "SISMOLOGIEBBBBBB", "MOIS");
  EXPECT_EQ(h.effects()->chapterWords().longestPlayed, "MOIS");
  EXPECT_EQ(h.effects()->chapterWords().longestMissed, "TELECHARGER");
}

// In a first fight the take-back hint comes with the next word spelt; while the deal's best
// word shows, in the hints' place (high in the sky, clear of the monster tilted back by the
// blow: the desktop tests look at the pixels), the hint waits; then it shows.
TEST(WordsShown, TheBestWordTakesTheHintsPlaceWhileItShows) {
  CombatHarness h(1, withSpellings());
  ASSERT_FALSE(h.effects()->settings().hintsDone);
  h.setBoxes("TELECHARGERBBBBB");
  h.spell("CHAT");
  h.click("fondattack");
  for (int n = 0; n < 200 && ofKind(h, fx::kBest).empty(); ++n) h.frames(1);
  ASSERT_EQ(ofKind(h, fx::kBest).size(), 1u);
  h.setBoxes("TELECHARGERBBBBB");
  h.spell("TE");
  ASSERT_EQ(ofKind(h, fx::kHint).size(), 1u);
  ASSERT_EQ(ofKind(h, fx::kHint)[0].text, fx::kHintTakeBack);
  auto drawn = [&](const std::string& text) {
    const DrawList pic = h.effects()->picture(h.game());
    for (std::size_t i = h.game().drawList().items.size(); i < pic.items.size(); ++i)
      if (pic.items[i].type == DrawItem::Type::Text && pic.items[i].text.find(text) == 0)
        return true;
    return false;
  };
  EXPECT_TRUE(drawn(ofKind(h, fx::kBest)[0].text));
  EXPECT_FALSE(drawn("Touchez")) << "a hint under the best word";
  h.frames(fx::kBestFrames);
  ASSERT_TRUE(ofKind(h, fx::kBest).empty());
  ASSERT_EQ(ofKind(h, fx::kHint).size(), 1u);
  EXPECT_TRUE(drawn("Touchez"));
}

// Each of the three can be turned off, by its desk key or in reglages.cfg; a new run reads the
// choice back. On by default.
TEST(WordsShown, EachCanBeTurnedOff) {
  struct Case {
    const char* deskKey;
    fx::Switch which;
    const char* key;
  } cases[] = {
      {"F6", fx::Switch::Accents, fx::kAccentsKey},
      {"F7", fx::Switch::BestWord, fx::kBestWordKey},
      {"F8", fx::Switch::ChapterWords, fx::kChapterWordsKey},
  };
  for (const char* other : {"F5", "F9", "F11", "A", "Return"})
    EXPECT_FALSE(fx::switchForKey(other)) << other;
  const auto dir =
      std::filesystem::temp_directory_path() / ("tivlo-words-" + std::to_string(::getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
      CombatHarness h(1, withSpellings(true, dir));
      EXPECT_TRUE(h.effects()->settings().accents);
      EXPECT_TRUE(h.effects()->settings().bestWord);
      EXPECT_TRUE(h.effects()->settings().chapterWords);
      ASSERT_EQ(fx::switchForKey(c.deskKey), c.which);
      EXPECT_FALSE(deskPressForKey(c.deskKey, false)) << "no tap on the game";
      h.effects()->toggle(*fx::switchForKey(c.deskKey));
      EXPECT_NE(h.readSaved(fx::kSettingsFile).find(std::string(c.key) + "=off"),
                std::string::npos);
    }
    // A new run, with the choice read back from the file.
    CombatHarness h(1, withSpellings(true, dir));
    const fx::Settings& s = h.effects()->settings();
    EXPECT_EQ(s.accents, c.which != fx::Switch::Accents);
    EXPECT_EQ(s.bestWord, c.which != fx::Switch::BestWord);
    EXPECT_EQ(s.chapterWords, c.which != fx::Switch::ChapterWords);
    playFrom(h, "TELECHARGERBBBBB", "CHAT");
    EXPECT_EQ(listShown(h), (std::vector<std::string>{"CHAT"}));
    EXPECT_EQ(ofKind(h, fx::kBest).empty(), c.which == fx::Switch::BestWord);
    if (c.which != fx::Switch::BestWord) {
      EXPECT_EQ(ofKind(h, fx::kBest)[0].text, c.which == fx::Switch::Accents
                                                  ? "Il y avait : TELECHARGER"
                                                  : "Il y avait : T\xC3\x89L\xC3\x89"
                                                    "CHARGER");
    }
    h.waitReady();
    h.playWord("COEUR");
    h.waitReady();
    heal(h);
    EXPECT_EQ(listShown(h)[1], c.which == fx::Switch::Accents ? "COEUR" : "C\xC5\x92UR");
    for (int n = 0; n < 12 && h.game().screenName() == names::kRoomCombat; ++n) {
      h.playWord("DICTIONNAIRE");
      h.waitReady();
    }
    ASSERT_EQ(h.game().screenName(), names::kRoomContinuer);
    EXPECT_EQ(ofKind(h, fx::kMissed).empty(), c.which == fx::Switch::ChapterWords);
    if (c.which != fx::Switch::ChapterWords) {
      // Spelled as French writes it, whether or not the blow's best word was on.
      EXPECT_EQ(ofKind(h, fx::kMissed)[0].text,
                c.which == fx::Switch::Accents ? "TELECHARGER" : kShown[0]);
    }
    // Turned on again, on the screen itself.
    h.effects()->toggle(c.which);
    h.frames(1);
    EXPECT_EQ(ofKind(h, fx::kMissed).size(), 1u);
    EXPECT_NE(h.readSaved(fx::kSettingsFile).find(std::string(c.key) + "=on"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tivlo
