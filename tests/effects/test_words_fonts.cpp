// The words as French writes them, drawn: every capital a spelling of the dictionary can
// produce has its glyph in each font the layer draws words in, and the widest spellings of each
// length still fit the list's side lanes in the font the layer picks for them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../assets/font_metrics.h"
#include "../combat/combat_helpers.h"
#include "combat/layout.h"
#include "effects/effects.h"
#include "tray/spelling.h"

namespace tivlo {
namespace {

namespace fx = effects;
using fonttest::boxOf;

// Every spelling of the game's dictionary, in capitals, by the folded word.
const std::map<std::string, std::vector<std::string>>& capitalSpellings() {
  static const std::map<std::string, std::vector<std::string>> all = [] {
    std::map<std::string, std::vector<std::string>> out;
    std::ifstream in(fonttest::assetsDir() + "/" + names::kDictFile);
    std::string line;
    while (std::getline(in, line)) {
      const auto eq = line.find('=');
      if (line.rfind(names::kDictPrefix, 0) != 0 || eq == std::string::npos) continue;
      const std::string word = line.substr(3, eq - 3);
      for (const std::string& s : spellingsOf(word, line.substr(eq + 1)))
        out[word].push_back(capitalSpelling(s));
    }
    return out;
  }();
  return all;
}

TEST(WordsFonts, EveryCapitalOfTheSpellingsHasItsGlyph) {
  std::set<std::uint32_t> chars;
  for (const auto& [word, spelled] : capitalSpellings())
    for (const std::string& s : spelled)
      for (std::uint32_t c : fonttest::FontFile::characters(s)) chars.insert(c);
  ASSERT_GT(chars.size(), 26u + 10u) << "the dictionary carries its accents";
  for (const char* w : {"\xC3\x89", "\xC5\x92", "\xC3\x87", "'"})  // É Œ Ç and the apostrophe
    EXPECT_TRUE(chars.count(fonttest::FontFile::characters(w)[0])) << w;
  // The list the browser's fonts keep holds every one of them.
  std::set<std::uint32_t> listed;
  for (std::uint32_t c : fonttest::FontFile::characters(fx::kSpellingCapitals)) listed.insert(c);
  for (std::uint32_t c : chars)
    EXPECT_TRUE((c >= 'A' && c <= 'Z') || listed.count(c)) << "U+" << std::hex << c << " unlisted";
  std::vector<std::string> fonts{fx::kGameListFont, fx::kFontMessage, fx::kFontScore};
  for (const fx::ListFont& f : fx::kListFonts) fonts.emplace_back(f.font);
  for (const std::string& font : fonts) {
    const fonttest::FontFile& file = fonttest::fontFile(fonttest::gameFonts().at(font).file);
    for (std::uint32_t c : chars)
      EXPECT_TRUE(file.hasGlyph(c)) << font << " lacks U+" << std::hex << c;
  }
}

// The widest shown spelling of every length from 3 to 16 letters, twice, in both columns: in
// the font the layer picks, each stands inside its lane, clear of the other words.
TEST(WordsFonts, TheWidestSpellingsFitTheirLanes) {
  std::map<std::size_t, std::pair<double, std::string>> widest;  // letters: width, word
  const fonttest::FontFile& file =
      fonttest::fontFile(fonttest::gameFonts().at(fx::kGameListFont).file);
  for (const auto& [word, spelled] : capitalSpellings()) {
    const double w = file.advance(spelled.front());
    auto& best = widest[word.size()];
    if (w > best.first) best = {w, word};
  }
  HarnessOptions o = combattest::combatOptions();
  o.dataDir = fonttest::assetsDir();
  o.effects = true;
  combattest::CombatHarness h(1, o);
  GameState& s = h.state();
  s.tabmot.assign(1, "");
  for (std::size_t letters = 3; letters <= 16; ++letters) {
    ASSERT_TRUE(widest.count(letters)) << letters;
    s.tabmot.push_back(widest[letters].second);
    s.tabmot.push_back(widest[letters].second);
  }
  s.nbrmottrouver = static_cast<int>(s.tabmot.size()) - 1;
  h.frames(1);
  const DrawList pic = h.effects()->picture(h.game());
  std::vector<std::pair<std::string, Rect>> list;
  for (const DrawItem& d : pic.items) {
    if (d.type != DrawItem::Type::Text) continue;
    bool inList = d.font == fx::kGameListFont;
    for (const fx::ListFont& f : fx::kListFonts) inList = inList || d.font == f.font;
    if (inList)
      list.emplace_back(d.text + " in " + d.font, boxOf(d, h.game().sx(1), h.game().sy(1)));
  }
  ASSERT_EQ(list.size(), s.tabmot.size() - 1);
  int accented = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].first);
    const Rect& r = list[i].second;
    const bool left = i % 2 == 0;
    EXPECT_GE(r.left, left ? 1.0 : layout::kLaneRight + 1);
    EXPECT_LE(r.right, left ? layout::kLaneLeft - 1 : layout::kWidth - 1);
    for (std::size_t j = i + 1; j < list.size(); ++j) EXPECT_FALSE(r.overlaps(list[j].second));
    for (const unsigned char c : list[i].first) accented += c >= 0x80 ? 1 : 0;
  }
  EXPECT_GT(accented, 0) << "the widest spellings are drawn with their accents";
}

}  // namespace
}  // namespace tivlo
