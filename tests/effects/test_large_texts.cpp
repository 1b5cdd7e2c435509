// Large print ("grands textes"): the player turns it on with the welcome screen's button (or F10
// at a desk), it is kept in the layer's settings file, and then the layer's texts and the words
// played are drawn in larger fonts, still on the screen and clear of the tray, the pad and the
// buttons. The game itself never sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../assets/font_metrics.h"
#include "../combat/combat_helpers.h"
#include "combat/layout.h"
#include "effects/effects.h"
#include "effects/switch_keys.h"
#include "effects_helpers.h"
#include "sim/dump.h"
#include "tray/spelling.h"

namespace tivlo {
namespace {

namespace fx = effects;
using combattest::CombatHarness;
using effectstest::withEffects;
using fonttest::boxOf;
using fonttest::describe;

double sizeOf(const std::string& font) { return fonttest::gameFonts().at(font).size; }

std::vector<std::string> textsIn(const DrawList& l) {
  std::vector<std::string> out;
  for (const DrawItem& d : l.items)
    if (d.type == DrawItem::Type::Text) out.push_back(d.text);
  return out;
}

bool holds(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

struct TempDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tivlo-large-" + std::to_string(::getpid()));
  TempDir() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(LargeTexts, TheWelcomeButtonTurnsThemOnAndTheSettingsFileKeepsIt) {
  TempDir dir;
  HarnessOptions o;
  o.effects = true;
  o.saveDir = dir.path;
  {
    Harness h(o);
    h.enter(names::kRoomAcceuil);
    h.frames(2);
    EXPECT_FALSE(h.effects()->settings().largeTexts) << "off unless asked for";
    EXPECT_TRUE(holds(textsIn(h.host().overlay()), Host::kLargeTextsOff));
    // The button is the host's, clear of every entity of the screen.
    const Rect b = Host::kLargeTextsButton;
    const Rect box{b.left * h.game().sx(1), b.top * h.game().sy(1), b.right * h.game().sx(1),
                   b.bottom * h.game().sy(1)};
    for (Entity* e : h.game().entities()) {
      const auto r = e->visible ? h.game().extent(*e) : std::nullopt;
      if (r && r->width() < h.game().sx(600)) {
        EXPECT_FALSE(r->overlaps(box)) << e->name();
      }
    }
    const std::string before = dumpJson(h.game(), h.saveDir());
    const auto sounds = h.audio.timesPlayed(names::kClickButton);
    h.down(box.centerX(), box.centerY());
    h.frames(3);  // held: one press, one change
    EXPECT_FALSE(h.game().pointerDown()) << "the press is the button's alone";
    h.up();
    h.frames(1);
    EXPECT_TRUE(h.effects()->settings().largeTexts);
    EXPECT_TRUE(holds(textsIn(h.host().overlay()), Host::kLargeTextsOn));
    EXPECT_NE(h.readSaved(fx::kSettingsFile).find("grandstextes=on"), std::string::npos);
    EXPECT_EQ(h.game().screenName(), names::kRoomAcceuil);
    EXPECT_EQ(h.audio.timesPlayed(names::kClickButton), sounds);
    // Nothing of the game changed but its frame count.
    auto withoutFrame = [](const std::string& s) { return s.substr(s.find("\"state\"")); };
    EXPECT_EQ(withoutFrame(dumpJson(h.game(), h.saveDir())), withoutFrame(before));
  }
  {
    Harness h(o);  // a new run reads it back
    EXPECT_TRUE(h.effects()->settings().largeTexts);
    ASSERT_EQ(fx::switchForKey("F10"), fx::Switch::LargeTexts);
    h.effects()->toggle(*fx::switchForKey("F10"));
    EXPECT_NE(h.readSaved(fx::kSettingsFile).find("grandstextes=off"), std::string::npos);
  }
  struct Case {
    const char* file;
    bool large;
  } cases[] = {{"[reglages]\ngrandstextes=ON\n", true},
               {"[reglages]\ngrandstextes=off\n", false},
               {"[reglages]\ngrandstextes=oui\n", false},
               {"[reglages]\nson=off\n", false}};
  for (const Case& c : cases) {
    Harness h(o);
    h.writeSaved(fx::kSettingsFile, c.file);
    EXPECT_EQ(fx::loadSettings(h.game().files()).largeTexts, c.large) << c.file;
  }
}

// What the texts must keep clear of: the tray's boxes, the pad, the bonus buttons, the rating,
// the game's own texts and the hearts.
std::vector<Rect> gameBoxes(CombatHarness& h) {
  std::vector<Rect> out;
  for (int slot = 1; slot <= 16; ++slot)
    out.push_back(*h.game().extent(h.entity("casevid" + std::to_string(slot))));
  for (const char* name : {"fondattack", "bonusmelanger", "bonusforce", "voyantboost", "note"})
    if (h.entity(name).visible) out.push_back(*h.game().extent(h.entity(name)));
  for (const DrawItem& d : h.game().drawList().items) {
    if (d.type == DrawItem::Type::Text && d.role != DrawRole::WordPlayed)
      out.push_back(boxOf(d, h.game().sx(1), h.game().sy(1)));
    if (d.type == DrawItem::Type::Sprite && d.image.find("vie") != std::string::npos)
      out.push_back({d.x - 10, d.y - 10, d.x + 10, d.y + 10});
  }
  return out;
}

// Moments of a first fight, played alike in the usual print and in large print: each text of
// the layer comes larger, on the screen and clear of the game.
TEST(LargeTexts, TheLayersTextsAreLargerAndStayOnTheScreenClearOfTheGame) {
  struct Moment {
    const char* what;
    void (*play)(CombatHarness&);
    const char* kind;  // the layer's effect it shows
  } moments[] = {
      {"a refused word, the first hint, the score",
       [](CombatHarness& h) {
         h.setBoxes("AM");
         h.spell("AM");
         h.tap("fondattack");
       },
       fx::kRefused},
      {"the blow's damage",
       [](CombatHarness& h) {
         h.playWord(combattest::wordOfLength(8));
         for (int n = 0; n < 200; ++n) {
           const auto& e = h.effects()->effects();
           if (std::any_of(e.begin(), e.end(), [](auto& x) { return x.kind == fx::kDamage; }))
             return;
           h.frames(1);
         }
       },
       fx::kDamage},
      {"the last hint, on three lines",
       [](CombatHarness& h) {
         h.playWord("CHAT");
         h.waitReady();
         h.setBoxes("CHAT");
         h.spell("CH");
       },
       fx::kHint},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    CombatHarness usual(1, withEffects()), large(1, withEffects());
    large.effects()->toggle(fx::Switch::LargeTexts);
    std::vector<std::vector<DrawItem>> texts(2);
    for (int i = 0; i < 2; ++i) {
      CombatHarness& h = i == 0 ? usual : large;
      m.play(h);
      const auto& e = h.effects()->effects();
      ASSERT_TRUE(std::any_of(e.begin(), e.end(), [&](auto& x) { return x.kind == m.kind; }));
      for (const DrawItem& d : h.host().overlay().items)
        if (d.type == DrawItem::Type::Text) texts[static_cast<std::size_t>(i)].push_back(d);
    }
    EXPECT_EQ(dumpJson(usual.game(), usual.saveDir()), dumpJson(large.game(), large.saveDir()))
        << "the same game";
    ASSERT_FALSE(texts[1].empty());
    double usualHeight = 0, largeHeight = 0;
    for (const DrawItem& d : texts[0])
      usualHeight += boxOf(d, usual.game().sx(1), usual.game().sy(1)).height();
    const std::vector<Rect> clear = gameBoxes(large);
    for (const DrawItem& d : texts[1]) {
      const Rect box = boxOf(d, large.game().sx(1), large.game().sy(1));
      SCOPED_TRACE(d.text + " in " + d.font + " " + describe(box).GetString());
      largeHeight += box.height();
      EXPECT_TRUE(d.font == fx::kFontMessageLarge || d.font == fx::kFontDamageLarge ||
                  d.font == fx::kFontScoreLarge);
      EXPECT_GE(box.left, 0);
      EXPECT_LE(box.right, large.game().sx(layout::kWidth));
      EXPECT_GE(box.top, 0);
      EXPECT_LE(box.bottom, large.game().sy(layout::kHeight));
      for (const Rect& r : clear) EXPECT_FALSE(box.overlaps(r)) << describe(r);
      // Clear of the layer's other texts; the lines of one text stand closer than their
      // fonts' full line height, as lines of print do.
      for (const DrawItem& o : texts[1]) {
        const bool nextLine = o.font == d.font && o.x == d.x &&
                              std::abs(std::abs(o.y - d.y) - large.game().sy(45.72)) < 0.5;
        if (&o != &d && !nextLine) {
          EXPECT_FALSE(box.overlaps(boxOf(o, large.game().sx(1), large.game().sy(1))));
        }
      }
    }
    EXPECT_GT(largeHeight, usualHeight * 1.2) << "drawn larger";
  }
  for (const auto& [usual, large] : {std::pair{fx::kFontMessage, fx::kFontMessageLarge},
                                     std::pair{fx::kFontDamage, fx::kFontDamageLarge},
                                     std::pair{fx::kFontScore, fx::kFontScoreLarge}})
    EXPECT_GE(sizeOf(large), sizeOf(usual) * 1.2) << large;
}

// Every spelling of the game's dictionary, in capitals, by the folded word.
std::map<std::size_t, std::string> widestSpellings() {
  std::map<std::size_t, std::pair<double, std::string>> widest;
  const fonttest::FontFile& file = fonttest::fontFile(fonttest::gameFonts().at("fonteffet").file);
  std::ifstream in(fonttest::assetsDir() + "/" + names::kDictFile);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (line.rfind(names::kDictPrefix, 0) != 0 || eq == std::string::npos) continue;
    const std::string word = line.substr(3, eq - 3);
    for (const std::string& s : spellingsOf(word, line.substr(eq + 1))) {
      const double w = file.advance(capitalSpelling(s));
      auto& best = widest[word.size()];
      if (w > best.first) best = {w, word};
    }
  }
  std::map<std::size_t, std::string> out;
  for (const auto& [letters, best] : widest) out[letters] = best.second;
  return out;
}

// The widest words of each length, with their accents, down both lanes: larger than in the
// usual print, each inside its lane, clear of the others, the tray and the pad, and above the
// bottom edge; a chapter with more words than the larger rows hold lists them all as usual.
TEST(LargeTexts, TheWordsPlayedAreLargerInsideTheirLanes) {
  const auto widest = widestSpellings();
  HarnessOptions o = withEffects();
  o.dataDir = fonttest::assetsDir();
  CombatHarness usual(1, o), large(1, o);
  large.effects()->toggle(fx::Switch::LargeTexts);
  const auto listOf = [](CombatHarness& h, const std::vector<std::string>& words) {
    GameState& s = h.state();
    s.tabmot.assign(1, "");
    s.tabmot.insert(s.tabmot.end(), words.begin(), words.end());
    s.nbrmottrouver = static_cast<int>(words.size());
    h.frames(1);
    std::vector<DrawItem> out;
    for (const DrawItem& d : h.effects()->picture(h.game()).items)
      if (d.role == DrawRole::WordPlayed) out.push_back(d);
    return out;
  };
  std::vector<std::string> words;
  for (std::size_t letters = 3; letters <= 16; ++letters) {
    ASSERT_TRUE(widest.count(letters)) << letters;
    words.push_back(widest.at(letters));
    words.push_back(widest.at(letters));
  }
  ASSERT_LE(words.size(), 2u * fx::kLargeListRows);
  const auto before = listOf(usual, words), after = listOf(large, words);
  ASSERT_EQ(after.size(), words.size());
  std::vector<Rect> clear = gameBoxes(large);
  int larger = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const Rect box = boxOf(after[i], large.game().sx(1), large.game().sy(1));
    SCOPED_TRACE(after[i].text + " in " + after[i].font + " " + describe(box).GetString());
    EXPECT_EQ(after[i].text, before[i].text) << "as the usual print spells it";
    EXPECT_GE(sizeOf(after[i].font), sizeOf(before[i].font));
    larger += sizeOf(after[i].font) > sizeOf(before[i].font) ? 1 : 0;
    const bool left = i % 2 == 0;
    EXPECT_GE(box.left, left ? 1.0 : large.game().sx(layout::kLaneRight + 1));
    EXPECT_LE(box.right, large.game().sx(left ? layout::kLaneLeft - 1 : layout::kWidth - 1));
    EXPECT_LE(box.bottom, large.game().sy(layout::kHeight));
    for (const Rect& r : clear) EXPECT_FALSE(box.overlaps(r)) << describe(r);
    for (std::size_t j = i + 1; j < after.size(); ++j)
      EXPECT_FALSE(box.overlaps(boxOf(after[j], large.game().sx(1), large.game().sy(1))));
  }
  EXPECT_EQ(larger, 2 * 7) << "the words of 3 to 9 letters";

  words.resize(2 * fx::kLargeListRows + 1, widest.at(5));
  const auto many = listOf(large, words), manyUsual = listOf(usual, words);
  ASSERT_EQ(many.size(), manyUsual.size());
  for (std::size_t i = 0; i < many.size(); ++i) EXPECT_EQ(many[i], manyUsual[i]) << i;
}

}  // namespace
}  // namespace tivlo
